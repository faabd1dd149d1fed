#pragma once
// Shader programs of the OpenGL backends (internal to Engine/Render).

#include <string>

namespace Engine::Render {

// Compiles and links a vertex and a fragment shader on the current context. Gives 0 and the
// driver's log in `error` when either fails to compile or the program fails to link.
[[nodiscard]] unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace Engine::Render
