// Checks a JNI method signature against the arguments and the result kind of a host
// call, so that a bridge with a wrong signature is refused as "not found" instead of
// passing mismatched values to the Java side. Only the kinds the seam carries are
// understood: Z, I, J, F and Ljava/lang/String; for arguments; V, Z, I, a string or a byte array ([B) result.
#pragma once

#include <string>

#include "engine/host/Host.h"

namespace engine {

enum class HostResult { Void, Bool, Int, String, Bytes };

bool signatureFits(const std::string& signature, const HostArgs& args, HostResult result);

}  // namespace engine
