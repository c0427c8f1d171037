#include "config/config_file.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/error_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "files/file_open.h"

namespace mixdrill {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kAnotherAccountsConfiguration =
    N_("it belongs to another account (a configuration is read only from the user's own files or "
       "root's)");
// Far more than any set of options needs; a larger file is not one.
constexpr std::size_t kLargestFile = std::size_t{64} * 1024;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line's setting, none for a blank line or a comment, or what is wrong.
std::variant<std::optional<ConfigEntry>, std::string> parseLine(std::string_view line,
                                                                std::size_t number) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (line.find('\0') != std::string_view::npos) {
        return std::string(tr("a NUL byte in the line"));
    }
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const std::size_t nameEnd = std::min(line.find_first_of(" \t="), line.size());
    ConfigEntry entry{std::string(line.substr(0, nameEnd)), std::nullopt, number};
    const std::string_view rest = trimmed(line.substr(nameEnd));
    if (!rest.empty()) {
        if (rest.front() != '=') {
            return fillNamed(tr("expected '=' after '{option}'"), {{"option", entry.name}});
        }
        entry.value = std::string(trimmed(rest.substr(1)));
    }
    if (entry.name.empty()) {
        return std::string(tr("an option's name is missing before '='"));
    }
    return entry;
}

ConfigRead readError(std::string_view why) {
    return {std::nullopt,
            fillNamed(tr("cannot read the configuration: {why}"), {{"why", std::string(why)}}),
            std::nullopt};
}

// The rest of an open file, up to kLargestFile bytes.
ConfigRead readOpenFile(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0) {
            return {std::move(text), std::nullopt, std::nullopt};
        }
        if (got < 0 && errno != EINTR) {
            return readError(errorText(errno));
        }
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        }
        if (text.size() > kLargestFile) {
            return readError(tr("the file is too large"));
        }
    }
}

// The login name, when there is one that can stand in a path.
std::variant<std::string, ExpansionError> usableLoginName(const LoginNameSource& loginName) {
    std::optional<std::string> login = loginName ? loginName() : std::nullopt;
    if (!login) {
        return ExpansionError{fillNamed(tr("{code} stands for the login name, and this account has "
                                           "none in the password database"),
                                        {{"code", "%u"}})};
    }
    if (login->empty() || *login == "." || *login == ".." ||
        login->find('/') != std::string::npos) {
        return ExpansionError{fillNamed(
            tr("the login name '{login}' cannot stand in a file's name"), {{"login", *login}})};
    }
    return std::move(*login);
}

}  // namespace

std::variant<std::vector<ConfigEntry>, ConfigLineError> parseConfigText(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<ConfigEntry> entries;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        auto parsed = parseLine(text.substr(0, end), number);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            return ConfigLineError{number, std::move(*error)};
        }
        if (auto& entry = std::get<std::optional<ConfigEntry>>(parsed)) {
            entries.push_back(std::move(*entry));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return entries;
}

std::variant<std::string, ExpansionError> expandLoginName(std::string_view value,
                                                          const LoginNameSource& loginName) {
    std::string expanded;
    std::optional<std::variant<std::string, ExpansionError>> login;  // looked up at the first %u
    for (std::size_t at = value.find('%'); at != std::string_view::npos; at = value.find('%')) {
        expanded.append(value.substr(0, at));
        const char code = at + 1 < value.size() ? value[at + 1] : '\0';
        if (code == '%') {
            expanded.push_back('%');
        } else if (code == 'u') {
            if (!login) {
                login = usableLoginName(loginName);
            }
            if (auto* error = std::get_if<ExpansionError>(&*login)) {
                return std::move(*error);
            }
            expanded.append(std::get<std::string>(*login));
        } else {
            return ExpansionError{fillNamed(tr("after '{percent}', write u for the login name or "
                                               "{percent} for a percent sign"),
                                            {{"percent", "%"}})};
        }
        value.remove_prefix(at + 2);
    }
    expanded.append(value);
    return expanded;
}

bool operator==(const ConfigFile& a, const ConfigFile& b) {
    return a.path == b.path && a.required == b.required;
}

std::vector<ConfigFile> configFilesFor(const ConfigEnvironment& environment) {
    if (environment.mixdrillConfig) {
        if (environment.mixdrillConfig->empty()) {
            return {};
        }
        return {{*environment.mixdrillConfig, true}};
    }
    std::vector<ConfigFile> files{{std::string(kSystemConfigFile), false}};
    // A relative XDG_CONFIG_HOME is no place to look, and is passed over.
    const auto& xdg = environment.xdgConfigHome;
    if (xdg && xdg->starts_with('/')) {
        files.push_back({*xdg + "/mixdrill/mixdrill.conf", false});
    } else if (environment.home && !environment.home->empty()) {
        files.push_back({*environment.home + "/.config/mixdrill/mixdrill.conf", false});
    }
    return files;
}

ConfigRead readConfigFile(const ConfigFile& file) {
    // By the rules of a log in a folder shared with others, since a
    // configuration says where logs are written: a FIFO in the file's
    // place cannot hold the drill, and a link or a file another account
    // may have planted (a MIXDRILL_CONFIG in /tmp) is not read.
    const OpenedLog opened = openLog(file.path, LogAccess::kRead);
    if (opened.file.fd() >= 0) {
        // Nor is one of another account's anywhere (a file a classmate put
        // in a folder of their own in /tmp), root's aside.
        const RegularFile status = regularFileAt(opened.file.fd());
        if (status.error != 0) {
            return readError(errorText(status.error));
        }
        if (status.status.st_uid != geteuid() && status.status.st_uid != 0) {
            return readError(tr(kAnotherAccountsConfiguration));
        }
        return readOpenFile(opened.file.fd());
    }
    if ((opened.absent || opened.error == ENOTDIR) && !file.required) {
        return {};
    }
    if (opened.error == EACCES && !file.required) {
        return {std::nullopt, std::nullopt,
                fillNamed(tr("configuration not read, the drill goes on without it: {why}"),
                          {{"why", translatedWord(opened.why)}})};
    }
    // The file layer's reason ("not a regular file") in the reader's
    // language, as the rest of the message is.
    return readError(opened.absent ? errorText(ENOENT) : translatedWord(opened.why));
}

}  // namespace mixdrill
