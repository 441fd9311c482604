/*
 * Lists the OpenGL functions in two macros and declares one global function pointer for each
 * entry. gl_api.cpp expands the same lists again, first to define the pointers as null and then to
 * fill them, so a function added to a list is declared, defined and looked up without further
 * edits. Load has to succeed before code calls through a pointer from the required list. Pointers
 * from the optional list need a null test before use even after that, as the renderer does for
 * program binaries.
 */
#pragma once
// The OpenGL 3.3 core entry points the renderer uses, loaded at run time through the
// platform's loader (no loader library). Names live in fxgl:: so that they never clash
// with whatever the system GL library exports.
#include <GL/glcorearb.h>

// X is a macro the user of the list passes in; it receives a pointer type from glcorearb.h and the
// function's exact name. X(PFNGLCLEARPROC, glClear) becomes an extern declaration here, a null
// definition in gl_api.cpp and a lookup of "glClear" in Load. A misspelled name therefore still
// compiles and shows up only when Load fails, and the cast in Load hides a type that does not fit
// its function. An entry in this list is required: if the driver lacks it, GlRenderer::init fails.
// The order decides only which missing name is reported.
#define FXGL_FUNCTIONS(X)                                                     \
    X(PFNGLGETSTRINGPROC, glGetString)                                        \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                    \
    X(PFNGLGETERRORPROC, glGetError)                                          \
    X(PFNGLVIEWPORTPROC, glViewport)                                          \
    X(PFNGLSCISSORPROC, glScissor)                                            \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                      \
    X(PFNGLCLEARPROC, glClear)                                                \
    X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv)                                \
    X(PFNGLENABLEPROC, glEnable)                                              \
    X(PFNGLDISABLEPROC, glDisable)                                            \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                        \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                        \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                        \
    X(PFNGLCULLFACEPROC, glCullFace)                                          \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                        \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                    \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                      \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                      \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                    \
    X(PFNGLFINISHPROC, glFinish)                                              \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                    \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                              \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                    \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                      \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                              \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                            \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                      \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                  \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)            \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)              \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                          \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                    \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                          \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                    \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                            \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                  \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                    \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                          \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                  \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                  \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                    \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                        \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                      \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                        \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                        \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                        \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                        \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                        \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                          \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                      \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                            \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                      \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                      \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                      \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                    \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                      \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)

// Entry points the renderer does without when the driver lacks them (null then): program
// binaries, from OpenGL 4.1 or ARB_get_program_binary.
#define FXGL_OPTIONAL_FUNCTIONS(X)                                            \
    X(PFNGLGETPROGRAMBINARYPROC, glGetProgramBinary)                          \
    X(PFNGLPROGRAMBINARYPROC, glProgramBinary)                                \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri)

namespace fxgl {

// extern declares the pointer without creating it, so the header can be included by many source
// files while gl_api.cpp holds the single definition. Without extern each including file would
// define its own copy and the link would fail. The pointers are ordinary writable globals shared
// by the whole program: calling Load again, perhaps for another context, replaces them for every
// user at once.
#define FXGL_DECLARE(type, name) extern type name;
// Both lists are declared on every platform, the optional one too. The renderer's Program() names
// glProgramParameteri outside any platform test, so the page build needs the declaration even
// though its pointer stays null there. The names match the GL functions exactly, so code that says
// "using namespace fxgl" can write glClear(...) as usual and the call goes through the pointer.
FXGL_FUNCTIONS(FXGL_DECLARE)
FXGL_OPTIONAL_FUNCTIONS(FXGL_DECLARE)
#undef FXGL_DECLARE

using ProcLoader = void* (*)(const char* name);
// Loads every entry point; false (with the first missing name) when one is absent. The optional
// ones stay null when absent (and on the page, where WebGL has none of them).
bool Load(ProcLoader loader, const char** missing = nullptr);

}  // namespace fxgl
