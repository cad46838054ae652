// The keep rules an app ships with the library (app/jni/proguard-rules.pro) against what
// the library needs of the app's Java classes: every static method in the library's
// method table must be kept with its exact signature, and every class whose natives the
// library implements (its Java_* entry points) must keep its natives' names. A method
// the rules miss is what a release build's shrinker strips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/jni/HostMethodTable.h"

namespace {

struct KeptClass {
    std::set<std::string> methods;  // "name(signature)"
    bool natives = false;
};

// "java.lang.String" -> "Ljava/lang/String;", "byte[]" -> "[B", "int" -> "I".
std::string jniType(std::string type) {
    std::string prefix;
    while (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0) {
        prefix += "[";
        type.resize(type.size() - 2);
    }
    static const std::map<std::string, std::string> primitives = {{"void", "V"}, {"boolean", "Z"}, {"byte", "B"},
                                                                  {"char", "C"}, {"short", "S"},   {"int", "I"},
                                                                  {"long", "J"}, {"float", "F"},   {"double", "D"}};
    const auto primitive = primitives.find(type);
    if (primitive != primitives.end()) return prefix + primitive->second;
    for (char& c : type) {
        if (c == '.') c = '/';
    }
    return prefix + "L" + type + ";";
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The -keep class blocks of a rules file, by class path ("org/x/Name").
std::map<std::string, KeptClass> readKeepRules(const std::string& path) {
    std::map<std::string, KeptClass> kept;
    std::ifstream in(path);
    const std::regex open(R"(^-keep class ([\w.$]+) \{$)");
    const std::regex member(R"(^(?:public )?static ([\w.\[\]]+) (\w+)\(([^)]*)\);$)");
    KeptClass* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        std::smatch m;
        if (std::regex_match(line, m, open)) {
            std::string name = m[1];
            for (char& c : name) {
                if (c == '.') c = '/';
            }
            current = &kept[name];
        } else if (line == "}") {
            current = nullptr;
        } else if (current && line == "native <methods>;") {
            current->natives = true;
        } else if (current && std::regex_match(line, m, member)) {
            std::string signature = "(";
            std::stringstream arguments(m[3].str());
            for (std::string argument; std::getline(arguments, argument, ',');) {
                if (!trimmed(argument).empty()) signature += jniType(trimmed(argument));
            }
            current->methods.insert(m[2].str() + signature + ")" + jniType(m[1]));
        }
    }
    return kept;
}

const std::string kRules = std::string(BRIMBLE_SOURCE_DIR) + "/app/jni/proguard-rules.pro";

TEST(KeepRules, KeepEveryJavaMethodTheLibraryCallsWithItsSignature) {
    const auto kept = readKeepRules(kRules);
    ASSERT_FALSE(kept.empty()) << "no keep rules read from " << kRules;
    ASSERT_FALSE(HostMethodTable::all().empty());
    for (const engine::HostMethod& method : HostMethodTable::all()) {
        const auto rules = kept.find(method.classPath);
        ASSERT_NE(rules, kept.end()) << "no keep rule for the class " << method.classPath;
        EXPECT_EQ(rules->second.methods.count(std::string(method.name) + method.signature), 1u)
            << "not kept: " << method.classPath << "." << method.name << " " << method.signature;
    }
}

// JNI finds "Java_org_x_Name_method" by the class's and the method's names.
TEST(KeepRules, KeepTheNativesOfEveryClassTheLibraryImplementsNativesFor) {
    const auto kept = readKeepRules(kRules);
    // A name written out ("..._nativeStep(") or made by a macro ("..._##name").
    const std::regex entryPoint(R"(\bJava_(\w+?)_(?:[A-Za-z0-9]+\(|##))");
    int entryPoints = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(BRIMBLE_SOURCE_DIR) + "/app/jni")) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), entryPoint), end; m != end; ++m) {
            ++entryPoints;
            std::string classPath = (*m)[1];
            for (char& c : classPath) {
                if (c == '_') c = '/';
            }
            const auto rules = kept.find(classPath);
            EXPECT_TRUE(rules != kept.end() && rules->second.natives)
                << "the natives of " << classPath << " are not kept (" << (*m)[0] << " in " << file.path() << ")";
        }
    }
    EXPECT_GT(entryPoints, 10) << "the library's entry points were not found";
}

}  // namespace
