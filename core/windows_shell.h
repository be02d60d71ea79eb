// The desktop opener on Windows, without Qt: the shell's open and, as the fallback, the program
// registered for http addresses. The target is always one argument; nothing goes through cmd.exe.
#pragma once

#include <string>
#include <string_view>

namespace guild {

// ShellExecuteW's open of the address, made safe first; true when the shell opened it.
bool shellOpen(const std::wstring& target);

// The shell puts an address into the registered command as it stands, expands the environment
// variables in it, and drops its quotes: the characters that it would change or that could end the
// argument (blanks, quotes, backslashes, "%" that starts no escape, "^", "<", ">", "|", "`")
// are percent-encoded, which names the same address.
std::wstring shellSafeAddress(std::wstring_view address);

// Starts the command registered under HKEY_CLASSES_ROOT\http\shell\open\command with the target
// in place of its "%1" (appended when it has none), quoted as one argument; true when it started.
bool openWithHttpHandler(const std::wstring& target);

// The target quoted so that the program's command-line parser (CommandLineToArgvW, the C runtime)
// reads it back as exactly one argument.
std::wstring quoteArgument(std::wstring_view argument);

}  // namespace guild
