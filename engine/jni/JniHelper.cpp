/*
 * Converts text between UTF-8 and UTF-16 and wraps the JNI steps needed to call static Java
 * methods. A JniStaticCall looks its method up on construction through getStaticMethodInfo(),
 * which gets the thread's environment from getEnv(). Strings for the call go through newString()
 * and the UTF-16 converter, and results come back through toStdString(). clearException() follows
 * the JNI calls that may throw, because few JNI functions may be used while an exception is
 * pending. An environment and its local references belong to one thread, so a call object must be
 * used and destroyed on the thread that made it.
 */
#include "engine/jni/JniHelper.h"

#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "JniHelper";
constexpr char32_t kReplacement = 0xFFFD;

JavaVM*& javaVM() {
  static JavaVM* vm = nullptr;
  return vm;
}

// Expects a code point up to 0x10FFFF that is no surrogate. Above 0xFFFF it writes a pair: U+1F600
// less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give
// 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The text of a throwable, read after the exception was cleared; a second exception
// while reading it is cleared too.
std::string describe(JNIEnv* env, jthrowable thrown) {
  std::string text = "(no description)";
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
  jobject described = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
  // Covers both a failed method lookup and a toString() that throws. It must come before
  // toStdString(), which makes JNI calls that are not allowed with an exception pending.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (described) {
    text = JniHelper::toStdString(env, static_cast<jstring>(described));
  }
  if (described) env->DeleteLocalRef(described);
  if (cls) env->DeleteLocalRef(cls);
  return text;
}

}  // namespace

// Decodes one sequence per turn: the lead byte sets how many bytes follow, and the result is
// checked before it is written. The reserve is enough for all input, since no sequence yields more
// UTF-16 units than it has bytes.
std::u16string utf8ToUtf16(const char* utf8, std::size_t length) {
  std::u16string out;
  out.reserve(length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    // C0 and C1 could only start overlong forms and F5 upwards would exceed 0x10FFFF, so these
    // leads, like stray continuation bytes, fall to the last branch and cost one replacement each.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      out.push_back(static_cast<char16_t>(kReplacement));
      ++i;
      continue;
    }
    std::size_t taken = 1;
    // Stops at the end of the input or at the first byte that is no continuation. For C3 41, taken
    // stays 1, so the output is U+FFFD followed by "A".
    while (taken <= extra && i + taken < length && (bytes[i + taken] & 0xC0) == 0x80) {
      c = (c << 6) | (bytes[i + taken] & 0x3F);
      ++taken;
    }
    const bool complete = taken == extra + 1;
    // The length alone does not make a sequence valid: E0 80 80 decodes to 0, below its least of
    // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (!complete || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // One replacement for the malformed run; the byte that broke it starts afresh.
      out.push_back(static_cast<char16_t>(kReplacement));
    } else {
      appendUtf16(out, c);
    }
    i += taken;
  }
  return out;
}

std::string utf16ToUtf8(const char16_t* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    // A high surrogate is joined only with a low one right after it: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. Otherwise it alone is replaced and the next unit is read normally.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

void JniHelper::setJavaVM(JavaVM* vm) { javaVM() = vm; }

JavaVM* JniHelper::getJavaVM() { return javaVM(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = javaVM();
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  // As a daemon: a thread the bridge attached never holds up the VM's shut-down.
  if (state == JNI_EDETACHED && vm->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) {
    return static_cast<JNIEnv*>(env);
  }
  logTagged(LogPriority::Error, kTag, "Failed to get the environment using GetEnv()");
  return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  // Reset first, so that a failed lookup never leaves the caller with values from an earlier one.
  info = JniMethodInfo();
  if (!className || !methodName || !signature) return false;
  JNIEnv* env = getEnv();
  if (!env) {
    logTagged(LogPriority::Error, kTag, "No Java VM: cannot call %s.%s", className, methodName);
    return false;
  }
  jclass cls = env->FindClass(className);
  // clearException() has to stand on the left: with the null test first, a failed lookup would
  // skip it and leave the exception pending.
  if (clearException(env, className) || !cls) {
    logTagged(LogPriority::Error, kTag, "Failed to find class %s", className);
    return false;
  }
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (clearException(env, methodName) || !method) {
    logTagged(LogPriority::Error, kTag, "Failed to find static method id of %s%s in %s", methodName,
              signature, className);
    env->DeleteLocalRef(cls);
    return false;
  }
  // From here the caller owns the local class reference and must delete it.
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

// The throwable is fetched before the clear, which would lose it, and described after the clear,
// since describing it makes further JNI calls.
bool JniHelper::clearException(JNIEnv* env, const char* context) {
  if (!env || !env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  const std::string text = thrown ? describe(env, thrown) : std::string("(unknown)");
  if (thrown) env->DeleteLocalRef(thrown);
  logTagged(LogPriority::Error, kTag, "Java exception in %s: %s", context ? context : "?", text.c_str());
  return true;
}

// Reads up to the first zero byte. The caller owns the returned local reference.
jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
  if (!env || !utf8) return nullptr;
  const std::u16string text = utf8ToUtf16(utf8, std::strlen(utf8));
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
  jstring made = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  if (clearException(env, "NewString")) return nullptr;
  return made;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
  if (!env || !text) return std::string();
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env, "GetStringChars");
    return std::string();
  }
  // The length is passed on because the characters need not end in a zero. The text is copied out
  // before the release, after which chars is no longer valid.
  std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
  env->ReleaseStringChars(text, chars);
  return out;
}

// m_method keeps the caller's pointer, not a copy, so the name must outlive this object; string
// literals do.
JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature)
    : m_method(methodName ? methodName : "?") {
  m_found = JniHelper::getStaticMethodInfo(m_info, className, methodName, signature);
}

JniStaticCall::~JniStaticCall() {
  // After a failed lookup there is nothing to delete: classID is null and string() has made no
  // strings.
  if (!m_found) return;
  for (jstring made : m_strings) m_info.env->DeleteLocalRef(made);
  m_info.env->DeleteLocalRef(m_info.classID);
}

// The reference stays owned by this object, so the caller must not delete it. A null utf8 gives
// null without marking the call as failed, whereas a failed conversion makes the later call form
// return its fallback.
jstring JniStaticCall::string(const char* utf8) {
  if (!ready() || !utf8) return nullptr;
  jstring made = JniHelper::newString(m_info.env, utf8);
  if (!made) {
    m_failed = true;  // the call is skipped rather than made with a null in place of the text
    return nullptr;
  }
  m_strings.push_back(made);
  return made;
}

}  // namespace engine
