// SPDX-License-Identifier: MIT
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
// old contents or the new ones, never a part.
//
// The new file has no name until it replaces the target (an O_TMPFILE file),
// so a writer killed on the way leaves nothing behind. Where the file system
// has no such files it is named "<target>.new-XXXXXX" (six random letters and
// digits) from the start and removed again when this object goes without
// having replaced the target; only a kill leaves one, and SweepStale removes
// it at the next write.
class ReplacementFile {
public:
    enum class Kind { Unnamed, Named };

    // Creates the new file in the target's folder with the permission bits
    // `mode` (less the umask), before a byte of it is written. An unnamed
    // file where the system allows it, unless `kind` asks for a named one.
    // Nothing when it cannot be created, and `error` says why.
    static std::optional<ReplacementFile> Beside(const std::string& target, mode_t mode,
                                                 std::error_code& error, Kind kind = Kind::Unnamed);

    // Removes the files that writers killed on the way left beside target
    // (see above). Only for a caller that holds the lock of the writers, so
    // that none of them is another writer's work in progress.
    static void SweepStale(const std::string& target);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // The new file's name, empty while it has none.
    const std::string& Name() const { return name_; }

    // Each of these returns why it failed, or an empty code.
    std::error_code Write(std::string_view bytes);
    // Gives the new file the owner and group of the old one where the system
    // lets us (it stays ours otherwise), then its permission bits.
    std::error_code TakeOver(const struct stat& old);
    // Gives the new file these permission bits.
    std::error_code SetMode(mode_t mode);
    // Flushes the contents to the disk.
    std::error_code Finish();
    // Moves the finished file over target (naming it first when it has no
    // name yet); afterwards there is nothing left to remove.
    std::error_code Replace(const std::string& target);

private:
    ReplacementFile(std::string name, UniqueFd fd);

    std::string name_;  // empty while unnamed, and once it has replaced the target
    UniqueFd fd_;       // closed once it has replaced the target
};

}  // namespace pindora
