/* Logs every program that a process, and every process it starts, runs: loaded with LD_PRELOAD, it
 * wraps the C library's exec and spawn calls. Each line of the log is tab-separated: the program's
 * absolute path, then the file that the calling process was started as, then the one that started
 * that, and so on up to the first process logged. A script's interpreter gets a line of its own,
 * called by the script, as the kernel starts it without an exec of its own.
 *
 *   WAVE_PROGRAM_LOG    the log, appended to (each line in one write, so processes do not mix)
 *   WAVE_PROGRAM_CHAIN  set for each program started: its own path, then its caller's chain
 *
 * What a program is started with keeps the logger even where the caller cleared its environment,
 * and AddressSanitizer is told not to insist on being loaded first. Below the package manager
 * nothing is logged: what a package's maintainer scripts run is that package's business.
 *
 * The wrappers run between vfork and exec too, so they use only the stack and system calls: no
 * heap, no stdio. Programs started by the C library itself (system, popen) run a shell, which logs.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

enum { valueSize = 8192, shebangLevels = 4 };

static char logPath[PATH_MAX];
static char ownChain[valueSize];
static char ownLibrary[PATH_MAX];

static const char logVariable[] = "WAVE_PROGRAM_LOG=";
static const char chainVariable[] = "WAVE_PROGRAM_CHAIN=";
static const char preloadVariable[] = "LD_PRELOAD=";
static const char asanVariable[] = "ASAN_OPTIONS=";
static const char asanLinkOrder[] = "verify_asan_link_order=0";

static void copyValue(char* to, size_t size, const char* value) {
    if (value && strlen(value) < size) strcpy(to, value);
}

__attribute__((constructor)) static void startLogging(void) {
    Dl_info info;
    if (dladdr(logPath, &info) && info.dli_fname) copyValue(ownLibrary, sizeof ownLibrary, info.dli_fname);
    copyValue(logPath, sizeof logPath, getenv("WAVE_PROGRAM_LOG"));
    copyValue(ownChain, sizeof ownChain, getenv("WAVE_PROGRAM_CHAIN"));
}

static const char* valueIn(char* const env[], const char* variable) {
    const size_t length = strlen(variable);
    for (size_t i = 0; env && env[i]; ++i)
        if (strncmp(env[i], variable, length) == 0) return env[i] + length;
    return NULL;
}

/* Appends text to buffer (of size bytes, holding a string), or leaves it as it was where text does
 * not fit; returns whether it fitted. */
static int append(char* buffer, size_t size, const char* text) {
    const size_t used = strlen(buffer), added = strlen(text);
    if (used + added >= size) return 0;
    memcpy(buffer + used, text, added + 1);
    return 1;
}

static int runnable(const char* path) {
    struct stat status;
    return access(path, X_OK) == 0 && stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

/* The absolute path of the file that name (given to a p-variant when searchPath is set) starts, or
 * "" where there is none. */
static void resolve(const char* name, int searchPath, char* path) {
    path[0] = '\0';
    if (searchPath && !strchr(name, '/')) {
        const char* directories = getenv("PATH");
        if (!directories) directories = "/bin:/usr/bin";
        for (const char* start = directories;; ++start) {
            const char* end = strchrnul(start, ':');
            const size_t length = (size_t)(end - start);
            if (length + strlen(name) + 2 < PATH_MAX) {
                char candidate[PATH_MAX];
                memcpy(candidate, start, length);
                candidate[length] = '\0';
                if (length == 0) strcpy(candidate, ".");
                append(candidate, sizeof candidate, "/");
                append(candidate, sizeof candidate, name);
                if (runnable(candidate)) {
                    resolve(candidate, 0, path);
                    return;
                }
            }
            if (*end == '\0') return;
            start = end;
        }
    }
    if (!runnable(name)) return;
    /* What /proc/self/exe and the like name only makes sense in the caller. */
    if (strncmp(name, "/proc/", 6) == 0) {
        if (!realpath(name, path)) path[0] = '\0';
        return;
    }
    if (name[0] != '/') {
        if (!getcwd(path, PATH_MAX) || !append(path, PATH_MAX, "/") || !append(path, PATH_MAX, name)) path[0] = '\0';
        return;
    }
    copyValue(path, PATH_MAX, name);
}

static void writeLine(const char* log, const char* program, const char* caller, const char* chain) {
    if (!log[0] || !program[0]) return;
    char line[PATH_MAX * 2 + valueSize + 4] = "";
    append(line, sizeof line, program);
    if (caller) {
        append(line, sizeof line, "\t");
        append(line, sizeof line, caller);
    }
    if (chain[0]) {
        append(line, sizeof line, "\t");
        append(line, sizeof line, chain);
    }
    append(line, sizeof line, "\n");
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    const ssize_t written = write(file, line, strlen(line));
    (void)written;
    close(file);
}

/* The interpreter that the first line of a script names, or "" for a file that is no script. */
static void interpreterOf(const char* path, char* interpreter) {
    interpreter[0] = '\0';
    char head[PATH_MAX + 3];
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    const ssize_t length = read(file, head, sizeof head - 1);
    close(file);
    if (length < 2 || head[0] != '#' || head[1] != '!') return;
    head[length] = '\0';
    const char* start = head + 2 + strspn(head + 2, " \t");
    const size_t size = strcspn(start, " \t\r\n");
    if (size > 0 && size < PATH_MAX) {
        memcpy(interpreter, start, size);
        interpreter[size] = '\0';
    }
}

/* Logs program where the environment it is given names (the caller may have moved on to another
 * log since it started), else where the caller's own did. */
static void logProgram(const char* program, char* const env[]) {
    const char* named = valueIn(env, logVariable);
    const char* log = named && named[0] ? named : logPath;
    writeLine(log, program, NULL, ownChain);
    char script[PATH_MAX], interpreter[PATH_MAX];
    copyValue(script, sizeof script, program);
    for (int level = 0; level < shebangLevels; ++level) {
        interpreterOf(script, interpreter);
        if (!interpreter[0]) return;
        writeLine(log, interpreter, script, ownChain);
        strcpy(script, interpreter);
    }
}

static int managesPackages(const char* program) {
    const char* slash = strrchr(program, '/');
    const char* name = slash ? slash + 1 : program;
    return strcmp(name, "apt-get") == 0 || strcmp(name, "apt") == 0 || strcmp(name, "dpkg") == 0 ||
           strcmp(name, "sudo") == 0;
}

/* What a started program's environment holds besides env: the logger, its log, its chain, and
 * AddressSanitizer's leave to come second. */
struct Additions {
    char preload[valueSize], log[PATH_MAX + sizeof logVariable], chain[valueSize], asan[valueSize];
};

static void fillAdditions(struct Additions* added, char* const env[], const char* program) {
    added->preload[0] = added->log[0] = added->chain[0] = added->asan[0] = '\0';
    const char* preload = valueIn(env, preloadVariable);
    if (managesPackages(program) || !ownLibrary[0]) return;
    if (!preload || !strstr(preload, ownLibrary)) {
        strcpy(added->preload, preloadVariable);
        if (preload && preload[0] &&
            !(append(added->preload, valueSize, preload) && append(added->preload, valueSize, ":")))
            added->preload[0] = '\0';
        else if (!append(added->preload, valueSize, ownLibrary))
            added->preload[0] = '\0';
    }
    const char* log = valueIn(env, logVariable);
    strcpy(added->log, logVariable);
    append(added->log, sizeof added->log, log && log[0] ? log : logPath);
    strcpy(added->chain, chainVariable);
    if (!append(added->chain, valueSize, program) ||
        (ownChain[0] && !(append(added->chain, valueSize, "\t") && append(added->chain, valueSize, ownChain))))
        added->chain[0] = '\0';
    const char* asan = valueIn(env, asanVariable);
    if (!asan || !strstr(asan, asanLinkOrder)) {
        strcpy(added->asan, asanVariable);
        if (asan && asan[0] && !(append(added->asan, valueSize, asan) && append(added->asan, valueSize, ":")))
            added->asan[0] = '\0';
        else if (!append(added->asan, valueSize, asanLinkOrder))
            added->asan[0] = '\0';
    }
}

static int replaced(const char* entry, const struct Additions* added, const char* program) {
    const char* variables[] = {preloadVariable, logVariable, chainVariable, asanVariable};
    const char* values[] = {added->preload, added->log, added->chain, added->asan};
    for (int i = 0; i < 4; ++i)
        if (strncmp(entry, variables[i], strlen(variables[i])) == 0)
            return values[i][0] || (managesPackages(program) && i != 3);
    return 0;
}

static size_t countOf(char* const env[]) {
    size_t count = 0;
    while (env && env[count]) ++count;
    return count;
}

/* Fills result (room for countOf(env) + 5 entries) with env and the additions; below the package
 * manager, with the logger's variables taken out instead. */
static char** mergeEnvironment(char** result, char* const env[], struct Additions* added, const char* program) {
    fillAdditions(added, env, program);
    size_t used = 0;
    for (size_t i = 0; env && env[i]; ++i)
        if (!replaced(env[i], added, program)) result[used++] = env[i];
    char* values[] = {added->preload, added->log, added->chain, added->asan};
    for (int i = 0; i < 4; ++i)
        if (values[i][0]) result[used++] = values[i];
    result[used] = NULL;
    return result;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* Logs program and runs call with environment env merged, as newEnv. */
#define WITH_LOGGING(program, env, call)                \
    do {                                                \
        logProgram(program, env);                       \
        char* newEnv[countOf(env) + 5];                 \
        struct Additions added;                         \
        mergeEnvironment(newEnv, env, &added, program); \
        return call;                                    \
    } while (0)

int execve(const char* path, char* const argv[], char* const envp[]) {
    char program[PATH_MAX];
    resolve(path, 0, program);
    WITH_LOGGING(program, envp, REAL(execve)(path, argv, newEnv));
}

int execv(const char* path, char* const argv[]) {
    return execve(path, argv, environ);
}

int execvpe(const char* file, char* const argv[], char* const envp[]) {
    char program[PATH_MAX];
    resolve(file, 1, program);
    WITH_LOGGING(program, envp, REAL(execvpe)(file, argv, newEnv));
}

int execvp(const char* file, char* const argv[]) {
    return execvpe(file, argv, environ);
}

int fexecve(int fd, char* const argv[], char* const envp[]) {
    char link[64] = "/proc/self/fd/", number[24], program[PATH_MAX];
    size_t digits = 0;
    for (unsigned value = (unsigned)fd; digits == 0 || value > 0; value /= 10)
        number[digits++] = (char)('0' + value % 10);
    for (size_t i = 0; i < digits; ++i) link[14 + i] = number[digits - 1 - i];
    link[14 + digits] = '\0';
    resolve(link, 0, program);
    WITH_LOGGING(program, envp, REAL(fexecve)(fd, argv, newEnv));
}

/* The l-variants: their arguments, up to the NULL, as an argv on the stack. */
#define ARGUMENTS_OF(first, arguments, after)                                  \
    size_t count = 1;                                                          \
    va_list counting;                                                          \
    va_start(counting, first);                                                 \
    while (va_arg(counting, char*)) ++count;                                   \
    va_end(counting);                                                          \
    char* arguments[count + 1];                                                \
    va_list reading;                                                           \
    va_start(reading, first);                                                  \
    arguments[0] = (char*)first;                                               \
    for (size_t i = 1; i <= count; ++i) arguments[i] = va_arg(reading, char*); \
    after;                                                                     \
    va_end(reading)

int execl(const char* path, const char* arg, ...) {
    ARGUMENTS_OF(arg, argv, (void)0);
    return execv(path, argv);
}

int execlp(const char* file, const char* arg, ...) {
    ARGUMENTS_OF(arg, argv, (void)0);
    return execvp(file, argv);
}

int execle(const char* path, const char* arg, ...) {
    char* const* envp;
    ARGUMENTS_OF(arg, argv, envp = va_arg(reading, char* const*));
    return execve(path, argv, envp);
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    char program[PATH_MAX];
    resolve(path, 0, program);
    WITH_LOGGING(program, envp, REAL(posix_spawn)(pid, path, actions, attributes, argv, newEnv));
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    char program[PATH_MAX];
    resolve(file, 1, program);
    WITH_LOGGING(program, envp, REAL(posix_spawnp)(pid, file, actions, attributes, argv, newEnv));
}
