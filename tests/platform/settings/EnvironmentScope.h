// Sets environment variables for one test and restores them afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace vtl::test {

// Copying is off because two copies would both restore the same variables.
class EnvironmentScope {
public:
    EnvironmentScope() = default;
    ~EnvironmentScope()
    {
        for (const auto &[name, value] : saved_) {
            // No value means the variable did not exist, which differs from one set to an empty
            // text.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    EnvironmentScope(const EnvironmentScope &) = delete;
    EnvironmentScope &operator=(const EnvironmentScope &) = delete;

    void set(const std::string &name, const std::string &value)
    {
        // Must come before setenv(), or the new value would be saved as the old one.
        remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string &name)
    {
        remember(name);
        unsetenv(name.c_str());
    }

private:
    void remember(const std::string &name)
    {
        // A second change of a name must not overwrite the value from before the first.
        if (saved_.count(name))
            return;
        const char *old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace vtl::test
