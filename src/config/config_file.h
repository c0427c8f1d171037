#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mixdrill {

// A configuration file holds the drill's long options, one a line:
//
//   file    = { line } ;
//   line    = blanks , [ setting | comment ] , blanks , end ;
//   setting = name , [ blanks , "=" , blanks , value ] ;
//   comment = "#" , { any character } ;
//   end     = [ "\r" ] , "\n" | end of file ;
//
// where `blanks` are spaces and tabs, `name` is an option's full long name
// without "--" (no abbreviations), and `value` runs to the end of the line
// with the blanks around it taken off; a "#" inside a value is part of it.
// So "records = /srv/class/records.txt", "explain" and "# class 4B" are
// lines of a file. A file may start with a UTF-8 byte order mark; no line
// may hold a NUL byte.

// One setting of a file, where it stands in it.
struct ConfigEntry {
    std::string name;
    std::optional<std::string> value;  // none without "="; "" for "name ="
    std::size_t line = 0;              // from 1
};

// What is wrong with a file, and on which line.
struct ConfigLineError {
    std::size_t line = 0;
    std::string message;
};

// The settings of a file's text, in order, or its first faulty line.
std::variant<std::vector<ConfigEntry>, ConfigLineError> parseConfigText(std::string_view text);

// Why a value's "%" could not be replaced.
struct ExpansionError {
    std::string reason;
};

// The account's login name, looked up only when asked for (a slow
// password database then costs nothing to a drill that needs no name);
// none when the account has none.
using LoginNameSource = std::function<std::optional<std::string>()>;

// A log's name as a file gives it (`records`, `log`), with "%u" replaced by
// the account's login name and "%%" by a percent sign, so that one file
// serves every account: "records = /srv/class/%u.records.txt". Any other
// character after "%", or none, is an error; so is "%u" when the account has
// no login name (or `loginName` is empty) or one that cannot stand in a path
// (empty, "." or "..", or holding a "/").
std::variant<std::string, ExpansionError> expandLoginName(std::string_view value,
                                                          const LoginNameSource& loginName);

// A configuration file the drill looks for, and whether it must be there.
struct ConfigFile {
    std::string path;
    bool required = false;
};

bool operator==(const ConfigFile& a, const ConfigFile& b);

// The environment variables that say where the configuration is; an unset
// variable is none.
struct ConfigEnvironment {
    std::optional<std::string> mixdrillConfig;  // MIXDRILL_CONFIG
    std::optional<std::string> xdgConfigHome;   // XDG_CONFIG_HOME
    std::optional<std::string> home;            // HOME
};

// The administrator's file, read first.
inline constexpr std::string_view kSystemConfigFile = "/etc/mixdrill/mixdrill.conf";

// The files to read, earliest first: the system's, then the user's
// ($XDG_CONFIG_HOME, else ~/.config), both when present. MIXDRILL_CONFIG
// names the one file to read instead, which must be there, and when empty
// names none.
std::vector<ConfigFile> configFilesFor(const ConfigEnvironment& environment);

// A file's text, or nothing when it is absent; an error message when it
// cannot be read.
struct ConfigRead {
    std::optional<std::string> text;
    std::optional<std::string> error;
    // Why a file not required was passed over, to be said once: one the
    // account may not reach (a HOME it may not enter, as setpriv, su
    // without "-" and some services leave it) is no reason not to play.
    std::optional<std::string> warning;
};

// Reads one configuration file. An absent file that is not required is
// nothing, and one it may not reach is a warning; one that is required, or
// one that is not a regular file or cannot be read otherwise, is an error.
ConfigRead readConfigFile(const ConfigFile& file);

}  // namespace mixdrill
