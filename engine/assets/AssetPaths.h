#pragma once
#include <string>

namespace VorrelEngine {

// The path texts the asset manager derives from a walked file, and the checks that keep every
// path it opens, writes or removes inside the working directory.
namespace AssetPaths {

// Text after the last "/" of a path.
std::string FileName(const std::string& path);
// Text after the last "." of a path; the whole path when it holds no ".".
std::string Extension(const std::string& path);
// Folder of a root-relative file path in file form: "/Resources/Textures/Ship.png" gives
// "/Resources/Textures"; a file in the root folder gives "".
std::string FileFormFolder(const std::string& rootRelativePath);
// Folder of a root-relative file path in JSON form: "/Resources/Materials/Rock.json" gives
// "Resources/Materials/"; a file in the root folder gives "".
std::string JsonFormFolder(const std::string& rootRelativePath);
// The path a script file is run from: "/Resources/LuaScripts" and "Player.lua" give
// "Resources/LuaScripts/Player.lua"; the root folder gives "Player.lua".
std::string ScriptFilePath(const std::string& fileFormFolder, const std::string& name);

// A name that may become the last part of a path: not empty, not "..", no "/" or "\", no root.
// Dots inside a name ("My..Level.json") are fine.
bool IsSafeFileName(const std::string& name);
// A folder text that stays inside the working directory once a leading "/" is dropped: no ".."
// part and no root name. Separators between parts are fine.
bool IsSafeFolder(const std::string& folder);
// A folder a save may write into: a safe folder that is also relative as given.
bool IsSafeSaveFolder(const std::string& folder);
// A folder text and a name joined and taken relative to the working directory (a leading "/"
// of the file form is dropped).
std::string WorkingDirectoryPath(const std::string& folder, const std::string& name);

}  // namespace AssetPaths
}  // namespace VorrelEngine
