/*
 * Converts between the map of files to packages and its text form. The writer puts one entry on a
 * line; the reader cuts the text line by line, splits each at its first space and gives up at the
 * first bad line, so a caller gets a full index or none.
 */
#include "engine/pack/PackageIndex.h"

#include <cassert>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/pack/Package.h"

namespace engine::pack {

std::string writePackageIndex(const PackageIndex& index) {
    std::string text;
    for (const auto& [file, package] : index) {
        // A space in the package name would move the split: "my pack a.png" would read back as
        // package "my" and file "pack a.png".
        assert(!packagedNameProblem(file) && !packagedNameProblem(package) &&
               package.find_first_of(" /") == std::string::npos && "writePackageIndex: a name the reader refuses");
        text += package;
        text += ' ';
        text += file;
        text += '\n';
    }
    return text;
}

std::optional<PackageIndex> readPackageIndex(std::string_view text, std::string& error) {
    PackageIndex index;
    int number = 0;
    while (!text.empty()) {
        // Empty lines are counted too, so the number in an error matches the line in the text.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line end is still read: substr took all that was left, and the
        // emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            error = format("line %d: no space between a package and a file", number);
            return std::nullopt;
        }
        const std::string_view package = line.substr(0, space);
        const std::string_view file = line.substr(space + 1);
        for (const std::string_view name : {package, file}) {
            // Also catches what the split lets through: a line starting with a space has an empty
            // package name, and one ended by "\r\n" keeps the "\r", a control character, in its
            // file name.
            if (const std::optional<std::string> problem = packagedNameProblem(name)) {
                error = format("line %d: %s", number, problem->c_str());
                return std::nullopt;
            }
        }
        // Packages sit beside the page's list of them: only a file may be in the pictures' folder.
        if (package.find('/') != std::string_view::npos) {
            error = format("line %d: the name \"%s\" holds a folder separator", number, printable(package).c_str());
            return std::nullopt;
        }
        if (!index.emplace(file, package).second) {
            error = format("line %d: \"%s\" is listed twice", number, printable(file).c_str());
            return std::nullopt;
        }
    }
    return index;
}

}  // namespace engine::pack
