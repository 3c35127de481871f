/*
 * Starts one JVM inside the test process, hands it to the engine's bridge, and drives the Java
 * test activity through raw JNI. start() must succeed before the other calls, because they go
 * through the environment pointer it stores. The answer and throw setters write static fields of
 * the activity through setStatic(), while takeCalls() calls a static method and converts the
 * string it returns.
 */
#include "tests/platform_jni/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/jni/JniHelper.h"

namespace {

JavaVM* g_vm = nullptr;
// Belongs to the thread that created the JVM, so the helpers here must run on that thread.
JNIEnv* g_env = nullptr;

jclass activityClass() {
  jclass cls = g_env->FindClass(KZ_TEST_ACTIVITY_CLASS);
  if (!cls) {
    // FindClass leaves an exception pending when it fails, and it has to go before the next JNI
    // call.
    g_env->ExceptionClear();
    ADD_FAILURE() << "the test activity is not on the class path";
  }
  return cls;
}

template <class Set>
void setStatic(const char* field, const char* signature, Set set) {
  jclass cls = activityClass();
  if (!cls) return;
  jfieldID id = g_env->GetStaticFieldID(cls, field, signature);
  // A failed ASSERT returns from this function, so set never runs with a null field id.
  ASSERT_NE(id, nullptr) << field;
  set(cls, id);
  g_env->DeleteLocalRef(cls);
}

std::string fromJava(jstring text) {
  // The marker keeps a null string distinct from an empty one.
  if (!text) return "<null>";
  const char* chars = g_env->GetStringUTFChars(text, nullptr);
  std::string out(chars);
  g_env->ReleaseStringUTFChars(text, chars);
  return out;
}

}  // namespace

void TestJvm::start(Activity activity) {
  // A second call keeps the running JVM and its class path, even when it names another activity.
  if (!g_vm) {
    std::string classPath = "-Djava.class.path=";
    switch (activity) {
      case Activity::Recording:
        classPath += KZ_TEST_CLASSES_DIR "/recording";
        break;
      case Activity::WithoutMethods:
        classPath += KZ_TEST_CLASSES_DIR "/bare";
        break;
      case Activity::Missing:
        classPath += KZ_TEST_CLASSES_DIR "/none";
        break;
    }
    // -Xcheck:jni turns a JNI call made with an exception pending into a fatal error.
    std::string options[] = {classPath, "-Xcheck:jni", "-Xrs", "-XX:+UseSerialGC", "-Xmx64m"};
    JavaVMOption vmOptions[5];
    for (int i = 0; i < 5; ++i) {
      // The options point into these strings, which must therefore outlive JNI_CreateJavaVM.
      vmOptions[i].optionString = options[i].data();
      vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 5;
    args.options = vmOptions;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
    g_env = static_cast<JNIEnv*>(env);
  }
  engine::JniHelper::setJavaVM(g_vm);
}

JNIEnv* TestJvm::env() { return g_env; }

std::string TestJvm::takeCalls() {
  jclass cls = activityClass();
  if (!cls) return "";
  jmethodID take = g_env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
  EXPECT_NE(take, nullptr);
  jstring calls = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, take));
  std::string out = fromJava(calls);
  g_env->DeleteLocalRef(calls);
  g_env->DeleteLocalRef(cls);
  return out;
}

void TestJvm::answerBoolean(bool value) {
  setStatic("answerBoolean", "Z",
            [&](jclass c, jfieldID f) { g_env->SetStaticBooleanField(c, f, value ? JNI_TRUE : JNI_FALSE); });
}

void TestJvm::answerInt(int value) {
  setStatic("answerInt", "I", [&](jclass c, jfieldID f) { g_env->SetStaticIntField(c, f, value); });
}

void TestJvm::answerFloat(float value) {
  setStatic("answerFloat", "F", [&](jclass c, jfieldID f) { g_env->SetStaticFloatField(c, f, value); });
}

void TestJvm::answerString(const char16_t* text) {
  setStatic("answerString", "Ljava/lang/String;", [&](jclass c, jfieldID f) {
    jstring value = nullptr;
    if (text) {
      // NewString takes a length in UTF-16 units, so a letter followed by one surrogate pair
      // counts as 3.
      jsize n = 0;
      while (text[n]) ++n;
      value = g_env->NewString(reinterpret_cast<const jchar*>(text), n);
    }
    g_env->SetStaticObjectField(c, f, value);
    if (value) g_env->DeleteLocalRef(value);
  });
}

void TestJvm::throwFrom(const char* method) {
  setStatic("throwFrom", "Ljava/lang/String;", [&](jclass c, jfieldID f) {
    jstring value = g_env->NewStringUTF(method);
    g_env->SetStaticObjectField(c, f, value);
    g_env->DeleteLocalRef(value);
  });
}
