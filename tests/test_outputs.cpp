// The programs lose nothing: an output onto its input, an unwritable place, a
// full disk, a refused selection or damaged input fails with one line that
// names the file, leaves no output and no temporary file, and leaves an
// existing output as it was; "-" reads standard input and writes standard
// output; inputs that are not what they should be are refused cheaply.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "command.h"
#include "scratch.h"

namespace {

using picta::test::readFile;
using picta::test::runCommand;

// Put into the existing outputs before a command runs. Finding it unchanged afterwards shows that
// a failed command did not touch them.
const std::string kOld = "the old contents\n";

// The path goes into shell command lines without quotes, so it must hold no blanks or characters
// special to the shell.
std::string tool()
{
    return PICTA_TOOL;
}

void writeText(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a command started next sees the whole text. Binary mode keeps zero bytes and line ends
    // as they are.
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> filesIn(const std::string& dir)
{
    std::set<std::string> names;
    // A directory that cannot be opened gives an empty set. The names "." and ".." are kept, which
    // does no harm where two listings of one directory are compared.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// A directory of its own for one case: in.src, in.pic, a truncated and a
// zero-filled document, an existing output of each kind holding kOld, and
// a directory no file can be made in.
struct Place {
    // Ends in a slash, so that file names are simply appended; unwritable follows the same rule.
    std::string dir;
    std::string unwritable;

    explicit Place(const std::string& name)
    {
        dir = picta::test::scratchPath(name) + "/";
        mkdir(dir.c_str(), 0755);
        const std::string src = std::string(PICTA_SAMPLES) + "/shapes.src";
        writeText(dir + "in.src", readFile(src));
        EXPECT_EQ(runCommand(tool() + " pack " + src + " -o " + dir + "in.pic").status, 0);
        const std::string whole = readFile(dir + "in.pic");
        // The first half keeps a proper start, so the damage shows only when the reader gets to
        // the missing part.
        writeText(dir + "cut.pic", whole.substr(0, whole.size() / 2));
        writeText(dir + "zeros.pic", std::string(4096, '\0'));
        // The fault is in the third line, a line with a single number for its point, and the
        // matching case expects the error to name "bad.src:3:".
        writeText(dir + "bad.src", "section\nheader 0 0 640 480\nrec SO_LINE point:1\n");
        for (const char* out : {"out.pic", "out.src", "out.png", "out.pdf", "out.svg"})
            writeText(dir + out, kOld);
        // Three further names for the two inputs. Their paths differ from the input's as text, so
        // a command that compared paths as strings would take them for other files and overwrite
        // its own input.
        symlink((dir + "in.pic").c_str(), (dir + "link.pic").c_str());
        symlink((dir + "in.src").c_str(), (dir + "link.src").c_str());
        link((dir + "in.pic").c_str(), (dir + "hard.pic").c_str());
        // Permissions do not stop the superuser: /proc takes no new file from anyone.
        if (geteuid() == 0) {
            unwritable = "/proc/";
        } else {
            unwritable = dir + "locked/";
            mkdir(unwritable.c_str(), 0555);
        }
    }
};

struct Case {
    const char* what;
    std::string command; // {D} is the case's directory, {U} the unwritable one
    std::string names;   // the file the error line must name ({D} as above)
};

// Puts the real directories in place of {D} and {U}: with dir "x/case0/", "{D}in.pic" becomes
// "x/case0/in.pic". The loops search from the start after each replacement and end because the
// directory names hold no placeholder themselves.
std::string expand(std::string s, const Place& p)
{
    for (size_t at; (at = s.find("{D}")) != std::string::npos;)
        s.replace(at, 3, p.dir);
    for (size_t at; (at = s.find("{U}")) != std::string::npos;)
        s.replace(at, 3, p.unwritable);
    return s;
}

} // namespace

TEST(Outputs, EveryFailureLeavesNothingAndSaysOnceWhichFile)
{
    // Commands run through sh; "{ ...; } 2>&1" keeps the error line when
    // standard output is sent elsewhere, and a subshell holds a file-size limit.
    const std::string p = tool();
    // In POSIX sh "ulimit -f 8" counts blocks of 512 bytes, so those outputs may not pass 4096
    // bytes. The second-path case goes up and down again: for "x/case3/" it gives
    // "x/case3/./../case3/in.src". The last frames case names just "{D}frame-", leaving open which
    // frame is the first to fail.
    const Case cases[] = {
        {"pack onto its input", p + " pack {D}in.src -o {D}in.src", "{D}in.src"},
        {"dump onto its input", p + " dump {D}in.pic -o {D}in.pic", "{D}in.pic"},
        {"render onto its input", p + " render {D}in.pic -o {D}in.pic --format png", "{D}in.pic"},
        {"pack onto its input by a second path", p + " pack {D}in.src -o {D}./../" + "$(basename {D})/in.src",
         "in.src"},
        {"dump onto its input by a hard link", p + " dump {D}in.pic -o {D}hard.pic", "{D}hard.pic"},
        {"pack onto its input by a symbolic link", p + " pack {D}in.src -o {D}link.src", "{D}link.src"},
        {"render onto its input by a symbolic link", p + " render {D}in.pic -o {D}link.pic --format svg",
         "{D}link.pic"},
        {"pack into an unwritable directory", p + " pack {D}in.src -o {U}out.pic", "{U}out.pic"},
        {"dump into an unwritable directory", p + " dump {D}in.pic -o {U}out.src", "{U}out.src"},
        {"render into an unwritable directory", p + " render {D}in.pic -o {U}out.png", "{U}out.png"},
        {"pack onto a full device", p + " pack {D}in.src -o /dev/full", "/dev/full"},
        {"dump onto a full device", p + " dump {D}in.pic -o /dev/full", "/dev/full"},
        {"render onto a full device", p + " render {D}in.pic -o /dev/full --format pdf", "/dev/full"},
        {"render a PNG onto a full device", p + " render {D}in.pic -o /dev/full --format png", "/dev/full"},
        {"pack to a full standard output", "{ " + p + " pack {D}in.src -o - > /dev/full; } 2>&1",
         "standard output"},
        {"dump to a full standard output", "{ " + p + " dump {D}in.pic > /dev/full; } 2>&1", "standard output"},
        {"render to a full standard output", "{ " + p + " render {D}in.pic -o - > /dev/full; } 2>&1",
         "standard output"},
        {"pack past a file-size limit", "(ulimit -f 8; " + p + " pack {D}in.src -o {D}out.pic)", "{D}out.pic"},
        {"dump past a file-size limit", "(ulimit -f 8; " + p + " dump {D}in.pic -o {D}out.src)", "{D}out.src"},
        {"render a PNG past a file-size limit", "(ulimit -f 8; " + p + " render {D}in.pic -o {D}out.png)",
         "{D}out.png"},
        {"render a PDF past a file-size limit", "(ulimit -f 8; " + p + " render {D}in.pic -o {D}out.pdf)",
         "{D}out.pdf"},
        {"render an SVG past a file-size limit", "(ulimit -f 8; " + p + " render {D}in.pic -o {D}out.svg)",
         "{D}out.svg"},
        {"render frames into an unwritable directory",
         p + " render {D}in.pic -o {D}out.png --arrive 20 --frames {U}frame", "{U}frame-1.png"},
        {"render frames past a file-size limit",
         "(ulimit -f 8; " + p + " render {D}in.pic -o {D}out.png --arrive 20 --frames {D}frame)", "{D}frame-"},
        {"render a refused selection to SVG", p + " render {D}in.pic -o {D}out.svg --selection 0,0,30000,30000",
         "{D}in.pic"},
        {"render a refused selection to PDF", p + " render {D}in.pic -o {D}out.pdf --selection 5,5,6,6",
         "{D}in.pic"},
        {"pack a malformed source", p + " pack {D}bad.src -o {D}out.pic", "{D}bad.src:3:"},
        {"dump a truncated document", p + " dump {D}cut.pic -o {D}out.src", "{D}cut.pic"},
        {"render a truncated document", p + " render {D}cut.pic -o {D}out.png", "{D}cut.pic"},
        {"render zeros", p + " render {D}zeros.pic -o {D}out.svg", "{D}zeros.pic"},
        {"dump a truncated document from standard input", p + " dump - -o {D}out.src < {D}cut.pic",
         "standard input"},
        {"render zeros from standard input", p + " render - -o {D}out.pdf < {D}zeros.pic", "standard input"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case, numbered by n, so damage done by one command cannot change
        // the result of the next.
        const Place place("case" + std::to_string(n++));
        const std::set<std::string> before = filesIn(place.dir);
        // The inputs are remembered because several cases aim the output at them, directly or
        // through a link.
        const std::string in = readFile(place.dir + "in.pic"), src = readFile(place.dir + "in.src");
        const auto r = runCommand(expand(c.command, place));
        EXPECT_NE(r.status, 0) << r.output;
        // One newline means one error line: neither silence nor a second message from a later
        // stage.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        // rfind with position 0 looks at the start alone, so this asks whether the output begins
        // with "picta ".
        EXPECT_EQ(r.output.rfind("picta ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(expand(c.names, place)), std::string::npos) << r.output;
        // Comparing whole listings catches a leftover temporary file whatever its name is.
        EXPECT_EQ(filesIn(place.dir), before) << "no output and no temporary file";
        // As superuser this directory is /proc, whose entries come and go with running processes,
        // so before and after cannot be compared. Looking for "out." is enough to find a stray
        // output.
        for (const std::string& name : filesIn(place.unwritable))
            EXPECT_EQ(name.find("out."), std::string::npos) << name;
        for (const char* out : {"out.pic", "out.src", "out.png", "out.pdf", "out.svg"})
            EXPECT_EQ(readFile(place.dir + out), kOld) << out;
        EXPECT_EQ(readFile(place.dir + "in.pic"), in);
        EXPECT_EQ(readFile(place.dir + "in.src"), src);
    }
}

// Writing through a symbolic link must replace the contents of the file it points to, and leave
// both the link and that file's mode as they were.
TEST(Outputs, AReplacedOutputKeepsItsPermissionsAndLinksAreFollowed)
{
    const Place place("replaced");
    const std::string out = place.dir + "out.png";
    // Differs from the 0644 a new file gets under the common umask of 022, so an output made anew
    // without copying the mode would fail.
    chmod(out.c_str(), 0640);
    symlink(out.c_str(), (place.dir + "to-out.png").c_str());
    const auto r = runCommand(tool() + " render " + place.dir + "in.pic -o " + place.dir + "to-out.png");
    ASSERT_EQ(r.status, 0) << r.output;
    // A PNG starts with one byte that is not text, followed by the letters "PNG", hence the offset
    // of 1.
    EXPECT_EQ(readFile(out).substr(1, 3), "PNG");
    struct stat st {};
    // lstat describes the link itself; the stat call below follows it to the file whose mode is
    // checked.
    ASSERT_EQ(lstat((place.dir + "to-out.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(Outputs, StandardInputAndOutputGiveWhatTheFilesGive)
{
    const Place place("streams");
    const std::string d = place.dir, p = tool();
    for (const char* kind : {"png", "pdf", "svg"}) {
        SCOPED_TRACE(kind);
        const std::string file = d + "file." + kind, streamed = d + "streamed." + kind;
        // Without --format the kind follows from the file's extension. The streamed form has no
        // file name to go by and must be told.
        ASSERT_EQ(runCommand(p + " render " + d + "in.pic -o " + file).status, 0);
        const auto r = runCommand(p + " render - -o - --format " + kind + " < " + d + "in.pic > " + streamed);
        ASSERT_EQ(r.status, 0) << r.output;
        // The PDF carries its creation date: compare it without the dates.
        std::string a = readFile(file), b = readFile(streamed);
        // Each pass cuts from "/CreationDate" up to the end of its line, until none is left. The
        // conversion to std::string matters: comparing two char pointers would compare addresses.
        if (std::string(kind) == "pdf")
            for (std::string* s : {&a, &b})
                for (size_t at; (at = s->find("/CreationDate")) != std::string::npos;)
                    s->erase(at, s->find('\n', at) - at);
        EXPECT_TRUE(a == b) << "the same bytes as the file form";
    }
    const auto png = runCommand(p + " render - -o - < " + d + "in.pic > " + d + "default");
    ASSERT_EQ(png.status, 0) << png.output;
    EXPECT_EQ(readFile(d + "default").substr(1, 3), "PNG") << "-o - is a PNG unless --format says otherwise";

    // Source to document to source through pipes, then packed once more below. Equal bytes in
    // round.pic and in.pic show that dump writes out what pack needs to rebuild the same document.
    const auto round = runCommand(p + " pack - -o - < " + d + "in.src | " + p + " dump - > " + d + "round.src");
    ASSERT_EQ(round.status, 0) << round.output;
    const auto again = runCommand(p + " pack " + d + "round.src -o " + d + "round.pic");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(readFile(d + "round.pic") == readFile(d + "in.pic"));
}

TEST(Outputs, InputsThatAreNotDocumentsAreRefusedBeforeTheyAreRead)
{
    const Place place("inputs");
    const std::string d = place.dir, p = tool();
    // Two GiB of zeros, as a sparse file: refused from its header.
    const std::string zeros = d + "big.pic";
    {
        // The block closes the empty file before truncate stretches it.
        std::ofstream(zeros, std::ios::binary);
    }
    // The cast comes before the shift: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    ASSERT_EQ(truncate(zeros.c_str(), off_t(2) << 30), 0);
    // The same endless zeros are refused for different reasons. A path given to render is first
    // checked for being a regular file, standard input is judged by its first bytes, and a source,
    // which is plain text, is stopped by its size.
    struct Case {
        std::string command;
        std::string says;
    } cases[] = {
        {p + " render " + zeros + " -o " + d + "z.png", "not a chunk file"},
        {p + " dump " + zeros, "not a chunk file"},
        {p + " render /dev/zero -o " + d + "z.png", "not a regular file"},
        {p + " render - -o " + d + "z.png < /dev/zero", "not a chunk file"},
        {p + " pack /dev/zero -o " + d + "z.pic", "larger than a source may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto start = std::chrono::steady_clock::now();
        const auto r = runCommand(c.command);
        // Exactly 1, the status of an orderly refusal, and not just any failure.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // /dev/zero has no end, so a command that tried to read it all would never come back. The
        // limit is wide enough for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "refused, not read";
    }
    EXPECT_FALSE(std::ifstream(d + "z.png").good());
    EXPECT_FALSE(std::ifstream(d + "z.pic").good());
}

TEST(Outputs, UnderAMemoryLimitNoCommandAborts)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Tested in a nested #if because a preprocessor without __has_feature could not parse the
    // call, even behind a defined() check on the same line.
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
#endif
    const Place place("memory");
    // ulimit -v counts in KiB: 1048576 * 1024 bytes is 1 GiB of address space. The commands below
    // put it in front of the tool and run in a subshell, so the limit ends with them.
    const std::string d = place.dir, p = "ulimit -v 1048576; " + tool();
    // The first three are ordinary work. The 16384x16384 render has 268435456 pixels, which at
    // four bytes each would fill the whole GiB, and the last one reads an input without end.
    const std::string commands[] = {
        p + " pack " + d + "in.src -o " + d + "m.pic",
        p + " dump " + d + "in.pic -o " + d + "m.src",
        p + " render " + d + "in.pic -o " + d + "m.png",
        p + " render " + d + "in.pic -o " + d + "big.png --size 16384x16384",
        p + " pack /dev/zero -o " + d + "z.pic",
    };
    for (const std::string& c : commands) {
        SCOPED_TRACE(c);
        const auto r = runCommand("(" + c + ")");
        // Success and an orderly error are both accepted, since the larger commands may run out of
        // memory. An abort would reach the shell as 128 + 6 = 134 and fail.
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << "\n" << r.output;
    }
}
