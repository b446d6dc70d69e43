#pragma once

namespace zanbel {

// The game's logging facade. The game writes no log: every operation takes
// whatever a debug log call would be given (message, context object, format
// and arguments, colour, duration, depth test) and does nothing.
struct Debug {
    template <class... Args> static void Log(const Args&...) {}
    template <class... Args> static void LogFormat(const Args&...) {}
    template <class... Args> static void LogWarning(const Args&...) {}
    template <class... Args> static void LogWarningFormat(const Args&...) {}
    template <class... Args> static void LogError(const Args&...) {}
    template <class... Args> static void LogErrorFormat(const Args&...) {}
    template <class... Args> static void LogException(const Args&...) {}
    template <class... Args> static void LogAssertion(const Args&...) {}
    template <class... Args> static void LogAssertionFormat(const Args&...) {}
    template <class... Args> static void Assert(const Args&...) {}
    template <class... Args> static void AssertFormat(const Args&...) {}
    template <class... Args> static void DrawLine(const Args&...) {}
    template <class... Args> static void DrawRay(const Args&...) {}
    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}
};

}  // namespace zanbel
