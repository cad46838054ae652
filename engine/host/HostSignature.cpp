/*
 * Walks a JNI signature and the argument list side by side, then compares what follows the closing
 * parenthesis with the wanted result.
 */
#include "engine/host/HostSignature.h"

namespace engine {

namespace {
const std::string kString = "Ljava/lang/String;";
}

bool signatureFits(const std::string& signature, const HostArgs& args, HostResult result) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t at = 1;
    // For "(ILjava/lang/String;)V" with an int and a string, at goes from 1 to 2, then past the 18
    // characters of the string type to 20, the ')'.
    for (const HostArg& arg : args) {
        if (at >= signature.size()) return false;
        const char kind = signature[at];
        bool fits = false;
        switch (kind) {
            case 'Z': fits = std::holds_alternative<bool>(arg); break;
            case 'I': fits = std::holds_alternative<std::int32_t>(arg); break;
            case 'J': fits = std::holds_alternative<std::int64_t>(arg); break;
            case 'F': fits = std::holds_alternative<float>(arg); break;
            case 'L':
                fits = std::holds_alternative<std::string>(arg) && signature.compare(at, kString.size(), kString) == 0;
                break;
            default: return false;
        }
        if (!fits) return false;
        at += kind == 'L' ? kString.size() : 1;
    }
    // Arguments have run out here, so anything but ')' means the signature takes more than were
    // given.
    if (at >= signature.size() || signature[at] != ')') return false;
    const std::string ret = signature.substr(at + 1);
    switch (result) {
        case HostResult::Void: return ret == "V";
        case HostResult::Bool: return ret == "Z";
        case HostResult::Int: return ret == "I";
        case HostResult::String: return ret == kString;
        case HostResult::Bytes: return ret == "[B";
    }
    return false;
}

}  // namespace engine
