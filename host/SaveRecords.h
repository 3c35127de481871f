#pragma once

#include <string>
#include <vector>

// The host's readable copies of the save files: each record's file in the writable folder,
// deciphered through the game's file layer and written as "<file>.txt", one member a line in
// file order ("name = value"). Lists are "[a, b]", texts quoted with C escapes; an element
// past the record's members is named by its place ("#24"). A file the layer refuses or that
// holds no array is one line saying so.
namespace host {

// The plain bytes of one save file as text.
std::string recordText(const std::vector<char>& plain, const char* memberNames);

// Writes the copies of the record files found in `writable` into `folder` (both end in
// "/"); a missing file gets no copy. False with the reason when a copy cannot be written.
bool recordSaveFiles(const std::string& writable, const std::string& folder, std::string& why);

}  // namespace host
