#pragma once

#include <string>

namespace tc {

// A shared library opened at run time, so a program that may never need it does not load it (and
// everything it links) at start. Symbols are looked up by name; a library missing one of them is
// as good as missing. An opened library stays mapped until the process ends: SDL starts threads
// and registers exit handlers that outlive their users.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Opens the library by its file name (a soname such as "libSDL2-2.0.so.0"); false with the
    // loader's reason in Error().
    bool Open(const char* fileName);
    bool IsOpen() const { return m_Handle != nullptr; }

    // The address of a symbol, or nullptr (the first missing name is kept in Error()).
    void* Symbol(const char* name);
    // Looks a function up into a pointer of its own type; false when it is missing.
    template <class Function> bool Bind(Function*& target, const char* name) {
        target = reinterpret_cast<Function*>(Symbol(name));
        return target != nullptr;
    }

    const std::string& Error() const { return m_Error; }

    // A table of functions bound from fileName the first time it is asked for: bindAll(library,
    // table) fills it and says whether every function was found. Returns the table, or nullptr with
    // "can't load NAME: reason" in error. Each table type is loaded once per process.
    template <class Table, class BindAll>
    static const Table* LoadTable(const char* fileName, const char* name, std::string* error,
                                  BindAll bindAll) {
        static DynamicLibrary library;
        static Table table;
        static const bool bound = library.Open(fileName) && bindAll(library, table);
        if (!bound && error)
            *error = std::string("can't load ") + name + ": " + library.Error();
        return bound ? &table : nullptr;
    }

private:
    void* m_Handle = nullptr;
    std::string m_Error;
};

} // namespace tc
