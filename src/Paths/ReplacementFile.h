#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Paths/UniqueFd.h"

namespace pindora {

// The new contents of a file, written to a file of its own beside it and then
// moved over it in one step, so that anybody reading the file sees either the
// old contents or the new ones, never a part. Until it has replaced the target
// the new file is removed again when this object goes.
class ReplacementFile {
public:
    // Creates "<target>.XXXXXX" (six random characters) in the target's
    // folder, with the permissions a new file normally gets (0666 less the
    // umask). Nothing when it cannot be created, and `error` says why.
    static std::optional<ReplacementFile> Beside(const std::string& target,
                                                 std::error_code& error);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    const std::string& Name() const { return name_; }

    // Each of these returns why it failed, or an empty code.
    std::error_code Write(std::string_view bytes);
    // Gives the new file the permission bits of the old one and, where the
    // system lets us, its owner and group.
    std::error_code TakeOver(const struct stat& old);
    // Flushes the contents to the disk and closes the file.
    std::error_code Finish();
    // Moves the finished file over target; afterwards there is nothing left to
    // remove.
    std::error_code Replace(const std::string& target);

private:
    ReplacementFile(std::string name, UniqueFd fd);

    std::string name_;  // empty once it has replaced the target
    UniqueFd fd_;
};

}  // namespace pindora
