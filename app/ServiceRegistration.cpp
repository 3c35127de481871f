#include "app/ServiceRegistration.h"

// The platform services fill these in.
void registerAdServices() {}

// The platform services fill this in.
void registerDeviceServices() {}

// The platform services fill this in.
void registerLateServices() {}
