// A fixture that loads the engine with a settings folder of its own: a private VANTREL_HOME
// (settings file and data folder) and a private default profile, so that tests may read and
// write the settings store freely. Notices are captured.
#pragma once

#include "api/DllEntryPoint.h"
#include "api/EngineGlobalsClass.h"
#include "platform/settings/EnvironmentScope.h"
#include "platform/forms/Notifier.h"
#include "platform/settings/RegistrySettings.h"
#include "support/TestUtil.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vtl::test {

inline constexpr char16_t kOptionsKey[] = u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL";

class PrivateHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.set("VANTREL_HOME", dir.file("home"));
        setRegistryDefaultProfileFile(dir.file("etc/registry.xml"));
        attach();
    }
    void TearDown() override
    {
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
        setRegistryDefaultProfileFile("");
    }

    void attach()
    {
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
        ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    }

    EngineGlobalsClass &state() { return *engine(); }
    std::string dataFolder() { return u8(state().dataFolder); }
    std::string settingsFile() { return dir.file("home/registry.xml"); }

    static std::u16string keyOf(std::u16string_view section)
    {
        return std::u16string(kOptionsKey) + u"\\" + std::u16string(section);
    }

    // A stored value as text ("(absent)" when missing); integers in decimal, signed.
    static std::string stored(std::u16string_view key, std::u16string_view name)
    {
        Registry reg;
        if (!reg.openKeyReadOnly(key) || !reg.valueExists(name))
            return "(absent)";
        if (reg.getDataType(name) == RegistryDataType::Integer)
            return std::to_string(reg.readInteger(name));
        return u8(reg.readString(name));
    }
    static void storeInt(std::u16string_view key, std::u16string_view name, int32_t value)
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(key, true));
        reg.writeInteger(name, value);
    }
    static void storeText(std::u16string_view key, std::u16string_view name, std::u16string_view value)
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(key, true));
        reg.writeString(name, value);
    }

    // Writes the default profile: (key below .DEFAULT, value name, type, data).
    struct DefaultValue {
        std::string key, name, type, data;
    };
    void writeDefaultProfile(const std::vector<DefaultValue> &values)
    {
        std::filesystem::create_directories(dir.file("etc"));
        std::ofstream out(dir.file("etc/registry.xml"));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registry>\n";
        for (const DefaultValue &v : values)
            out << " <key name=\"" << v.key << "\"><value name=\"" << v.name << "\" type=\"" << v.type << "\" data=\""
                << v.data << "\" /></key>\n";
        out << "</registry>\n";
    }

    TempDir dir;
    EnvironmentScope env;
    NoticeCapture notices;
};

} // namespace vtl::test
