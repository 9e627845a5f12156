/*
 * Tests a Pascal-style file layer over real files in a temporary directory: TTextFile reads and
 * writes lines, TFileOf and TRecordFile move fixed-size records, and FileOpen, FindFirst and
 * DeleteFile are checked against share modes. Each operation leaves a code that IOResult returns
 * once and then clears; while a code is pending, later operations do nothing. Opening by Reset,
 * Rewrite, Append or AssignFile first closes whatever the object holds, writing its pending
 * output. The share-mode tests open one file through several objects, and through a forked child
 * process, to show which opens are refused with code 32.
 */
#include "framework/core/text_file.h"

#include <cstring>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/file_search.h"
#include "framework/core/file_utils.h"
#include "support/temp_dir.h"

namespace trx {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Collects every line until Eof and requires a clean code both after Reset and at the end; for an
// empty file Eof holds at once, so the result is an empty vector.
std::vector<std::string> ReadLines(const std::string& Name) {
    std::vector<std::string> lines;
    TTextFile f(Name);
    f.Reset();
    EXPECT_EQ(f.IOResult(), 0);
    while (!f.Eof()) {
        std::string s;
        f.ReadLn(s);
        lines.push_back(s);
    }
    EXPECT_EQ(f.IOResult(), 0);
    return lines;
}

TEST(TextFile, ReadLnEndsAtLfAndDropsTheCrBeforeIt) {
    TempDir dir;
    using V = std::vector<std::string>;
    // The array's size, less its terminating NUL, is passed on because the text holds a zero byte;
    // building the string from the pointer alone would stop there.
    const char bytes[] = "crlf\r\nlf\nlone\rcr\n\r\n\xC4\xB3\x00z\r\nlast";
    WriteAll(dir.File("a"), std::string(bytes, sizeof bytes - 1));
    // A lone CR stays inside its line, a bare CRLF gives an empty line, the zero byte is kept, and
    // a last line with no break is still returned.
    EXPECT_EQ(ReadLines(dir.File("a")), (V{"crlf", "lf", "lone\rcr", "", std::string("\xC4\xB3\x00z", 4), "last"}));
    WriteAll(dir.File("b"), "one\r\n");
    EXPECT_EQ(ReadLines(dir.File("b")), (V{"one"}));
    WriteAll(dir.File("c"), "");
    EXPECT_EQ(ReadLines(dir.File("c")), V{});

    // Reading on at the end gives empty lines and no error.
    TTextFile f(dir.File("b"));
    f.Reset();
    std::string s = "x";
    // The first ReadLn takes "one"; the second runs past the end and only empties s.
    f.ReadLn(s);
    f.ReadLn(s);
    EXPECT_EQ(s, "");
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.IOResult(), 0);
}

TEST(TextFile, ReadGivesEveryByteAndCtrlZAtTheEnd) {
    TempDir dir;
    WriteAll(dir.File("a"), "a\r\nb");
    TTextFile f(dir.File("a"));
    f.Reset();
    std::string got;
    while (!f.Eof()) {
        char c;
        f.Read(c);
        got += c;
    }
    EXPECT_EQ(got, "a\r\nb");
    char c = 0;
    f.Read(c);
    // Past the end, Read gives Ctrl-Z (26) and sets no error code.
    EXPECT_EQ(c, 26);
    EXPECT_EQ(f.IOResult(), 0);
    // ReadLn and Read mix on one position.
    f.Reset();
    // Read takes 'a', so the next ReadLn stops at the CRLF at once and returns an empty rest.
    f.Read(c);
    std::string rest;
    f.ReadLn(rest);
    EXPECT_EQ(rest, "");
    f.ReadLn(rest);
    EXPECT_EQ(rest, "b");
}

TEST(TextFile, LinesSpanningTheReadBuffer) {
    TempDir dir;
    // The CR of the first line break ends one buffer and its LF begins the next.
    const std::string first(65535, 'x');
    const std::string second(100000, 'y');
    WriteAll(dir.File("big"), first + "\r\n" + second + "\n" + "tail");
    const auto lines = ReadLines(dir.File("big"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], second);
    EXPECT_EQ(lines[2], "tail");
}

TEST(TextFile, RewriteAndAppendWriteCrLfLines) {
    TempDir dir;
    const std::string name = dir.File("Rpt.Txt");
    TTextFile f(name);
    f.Rewrite();
    EXPECT_EQ(f.Mode(), fmOutput);
    f.WriteLn("\xDA\xC4\xBF");
    f.Write("no break ");
    f.Write('!');
    // Without an argument WriteLn writes only the CRLF, ending the text written by the two Writes
    // before it.
    f.WriteLn();
    f.CloseFile();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(f.Mode(), fmClosed);
    EXPECT_EQ(ReadAll(name), "\xDA\xC4\xBF\r\nno break !\r\n");

    f.Append();
    f.WriteLn("\f");
    f.CloseFile();
    EXPECT_EQ(ReadAll(name), "\xDA\xC4\xBF\r\nno break !\r\n\f\r\n");

    f.Rewrite(); // empties the file
    f.WriteLn("new");
    // Flush makes the output visible without closing, so ReadAll sees it while the file is still
    // open.
    f.Flush();
    EXPECT_EQ(ReadAll(name), "new\r\n");
    f.CloseFile();
    EXPECT_EQ(f.IOResult(), 0);

    // Reset of an open file closes it first.
    f.Reset();
    f.Reset();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(f.Mode(), fmInput);
}

TEST(TextFile, FailuresGiveIOResultCodesAndStopLaterWork) {
    TempDir dir;
    WriteAll(dir.File("there"), "line\r\n");
    TTextFile f;
    f.Reset();
    // Code 102 follows Reset with no name given; 2 a missing file, 3 a missing directory, 5 a
    // directory opened as a file.
    EXPECT_EQ(f.IOResult(), 102); // no name assigned
    f.AssignFile(dir.File("missing.txt"));
    f.Reset();
    EXPECT_EQ(f.IOResult(), 2);
    f.Append();
    EXPECT_EQ(f.IOResult(), 2);
    f.AssignFile(dir.File("nodir/missing.txt"));
    f.Reset();
    EXPECT_EQ(f.IOResult(), 3);
    f.Rewrite();
    EXPECT_EQ(f.IOResult(), 3);
    f.AssignFile(dir.Path());
    f.Reset();
    EXPECT_EQ(f.IOResult(), 5);
    f.Rewrite();
    EXPECT_EQ(f.IOResult(), 5);

    // After a failure nothing happens until the code is read.
    f.AssignFile(dir.File("missing.txt"));
    f.Reset();
    // With code 2 still unread, this Reset on an existing file does nothing: the file stays closed
    // until IOResult is read.
    f.AssignFile(dir.File("there"));
    f.Reset();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.IOResult(), 2);
    // The first read of the code clears it, so the second gives 0 and the next Reset succeeds.
    EXPECT_EQ(f.IOResult(), 0);
    f.Reset();
    EXPECT_EQ(f.IOResult(), 0);
    std::string s;
    f.ReadLn(s);
    EXPECT_EQ(s, "line");

    // Wrong direction, and closing twice.
    f.WriteLn("x");
    // Writing to a file opened for input gives 105; closing an already closed file gives 103, as
    // does reading from it; reading a file opened by Rewrite gives 104.
    EXPECT_EQ(f.IOResult(), 105);
    f.CloseFile();
    f.CloseFile();
    EXPECT_EQ(f.IOResult(), 103);
    f.ReadLn(s);
    EXPECT_EQ(f.IOResult(), 103);
    f.Rewrite();
    f.ReadLn(s);
    EXPECT_EQ(f.IOResult(), 104);
    // CloseFile closes even while a code is pending, and keeps that code.
    f.ReadLn(s);
    f.CloseFile();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.IOResult(), 104);
    // InOutCheck throws EInOutError carrying the code and its message for any nonzero code, and
    // nothing for 0.
    EXPECT_THROW(InOutCheck(104), EInOutError);
    try {
        InOutCheck(2);
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 2);
        EXPECT_EQ(e.Message, "File not found");
    }
    EXPECT_NO_THROW(InOutCheck(0));
}

// Lines of varied length, from empty to a few KiB, numbered so that a lost
// or repeated buffer shows.
std::string NumberedLine(int I) {
    // The number comes first and I*7919 % 3001 letters follow; for I = 1 that is "1" and 1917
    // 'b's, for I = 0 just "0".
    return std::to_string(I) + std::string(static_cast<std::size_t>(I * 7919 % 3001), static_cast<char>('a' + I % 26));
}

TEST(TextFile, OutputBeyondTheFirstBufferArrivesWholeAndInOrder) {
    TempDir dir;
    const std::string name = dir.File("big.txt");
    std::string expected;
    const std::string more(700 * 1024, 'm');
    {
        TTextFile f(name);
        f.Rewrite();
        int i = 0;
        // CRLF lines up to 1 MiB, then up to 5 MiB of Write calls whose '\n' is written as is, not
        // turned into CRLF.
        for (; expected.size() < (1u << 20); ++i) {
            f.WriteLn(NumberedLine(i));
            expected += NumberedLine(i) + "\r\n";
        }
        // Flush makes everything written so far visible to another reader.
        f.Flush();
        EXPECT_EQ(f.IOResult(), 0);
        EXPECT_EQ(ReadAll(name), expected);
        for (; expected.size() < (5u << 20); ++i) {
            f.Write(NumberedLine(i));
            f.Write('\n');
            expected += NumberedLine(i) + "\n";
        }
        f.CloseFile();
        EXPECT_EQ(f.IOResult(), 0);
        EXPECT_EQ(ReadAll(name), expected);

        // Append, AssignFile and Rewrite close the file first: its pending
        // output is written, then it opens anew.
        f.Append();
        f.Write(more);
        // The second Append closes the file first, so the text written after the first Append is
        // on disk before ReadAll.
        f.Append();
        EXPECT_EQ(ReadAll(name), expected + more);
        f.Write(more);
        f.AssignFile(dir.File("other.txt"));
        EXPECT_EQ(ReadAll(name), expected + more + more);
        f.Rewrite();
        f.Write(more);
        // The second Rewrite empties other.txt again, discarding the text written after the first.
        f.Rewrite();
        EXPECT_EQ(ReadAll(dir.File("other.txt")), "");
        f.Write(more + "end");
        EXPECT_EQ(f.IOResult(), 0);
    }
    // Freed with output pending, the file gets it.
    EXPECT_EQ(ReadAll(dir.File("other.txt")), more + "end");
}

// Each case writes Before bytes to /dev/full and expects code 101 from the step named; with only
// 1000 bytes written the failure shows only when Flush or CloseFile sends them out.
TEST(TextFile, AWriteFailureIsReportedByALaterWriteByFlushOrByCloseFile) {
    // A device that takes every open and fails every write (no space).
    struct Case {
        const char* Name;
        std::size_t Before; // bytes written before the failure can show
        void (*Then)(TTextFile&);
    };
    const Case cases[] = {
        {"CloseFile, first buffer only", 1000, [](TTextFile& F) { F.CloseFile(); }},
        {"Flush, first buffer only", 1000, [](TTextFile& F) { F.Flush(); }},
        {"CloseFile", 100 * 1024, [](TTextFile& F) { F.CloseFile(); }},
        {"Flush", 100 * 1024, [](TTextFile& F) { F.Flush(); }},
        {"Write", 100 * 1024, [](TTextFile& F) { F.Write(std::string(2 * 1024 * 1024, 'w')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextFile f("/dev/full");
        f.Rewrite();
        ASSERT_EQ(f.IOResult(), 0);
        for (std::size_t done = 0; done < c.Before; done += 1000) f.Write(std::string(1000, 'x'));
        c.Then(f);
        EXPECT_EQ(f.IOResult(), 101);
        // The code was read by IOResult above, so this close runs with no code pending and
        // releases the handle before the next case.
        f.CloseFile();
    }
}

// One byte, twenty, three reserved and an 8-byte double: 1 + 20 + 3 = 24 puts Time on an 8-byte
// boundary, for 32 bytes with no padding.
struct TLockRecord {
    uint8_t IdLength;
    char Id[20];
    uint8_t Reserved[3];
    double Time;
};
static_assert(sizeof(TLockRecord) == 32);

TEST(RecordFile, RecordsAreReadWrittenAndCounted) {
    TempDir dir;
    const std::string name = dir.File("TBXLOCK.$$$");
    TFileOf<TLockRecord> f(name);
    f.Reset();
    // Reset needs an existing file, so it fails with 2 before Rewrite creates it.
    EXPECT_EQ(f.IOResult(), 2);
    f.Rewrite();
    ASSERT_EQ(f.IOResult(), 0);
    TLockRecord r{};
    for (int i = 0; i < 3; ++i) {
        r.IdLength = static_cast<uint8_t>(i + 1);
        r.Time = 45000.5 + i;
        f.Write(r);
    }
    // FileSize and FilePos count records, not bytes: three writes give 3 of each.
    EXPECT_EQ(f.FileSize(), 3);
    EXPECT_EQ(f.FilePos(), 3);
    EXPECT_TRUE(f.Eof());
    // Positions start at 0, so Seek(1) reads the second record written (IdLength 2, Time 45000.5 +
    // 1).
    f.Seek(1);
    f.Read(r);
    EXPECT_EQ(r.IdLength, 2);
    EXPECT_EQ(r.Time, 45001.5);
    EXPECT_EQ(f.FilePos(), 2);
    // Truncate cuts at the position, 2, dropping the third record.
    f.Truncate();
    EXPECT_EQ(f.FileSize(), 2);
    f.Read(r);
    // Reading at the end gives 100 and a negative Seek gives 131.
    EXPECT_EQ(f.IOResult(), 100);
    f.Seek(-1);
    EXPECT_EQ(f.IOResult(), 131);
    f.CloseFile();
    // Two records of 32 bytes remain: 64 bytes.
    EXPECT_EQ(ReadAll(name).size(), 64u);

    // A partial record reads as none and leaves the position alone.
    WriteAll(name, ReadAll(name) + "tail");
    f.Reset();
    // With 4 extra bytes the file has 68, and FileSize counts whole records only: 68 / 32 = 2.
    EXPECT_EQ(f.FileSize(), 2);
    f.Seek(2);
    f.Read(r);
    EXPECT_EQ(f.IOResult(), 100);
    EXPECT_EQ(f.FilePos(), 2);

    // Access follows FileMode.
    f.FileMode = fmOpenRead;
    // Reset opens with the access in FileMode, so a read-only open refuses Write and a write-only
    // one refuses Read, each with 5.
    f.Reset();
    EXPECT_EQ(f.Mode(), fmInput);
    f.Write(r);
    EXPECT_EQ(f.IOResult(), 5);
    f.FileMode = fmOpenWrite;
    f.Reset();
    f.Read(r);
    EXPECT_EQ(f.IOResult(), 5);
    f.CloseFile();
}

// The modes of the settings lock: 66 loads (read and write, deny none), 18
// changes (read and write, exclusive), 0 looks at the file (read only).
constexpr uint16_t kLoadMode = fmOpenReadWrite | fmShareDenyNone;
constexpr uint16_t kSaveMode = fmOpenReadWrite | fmShareExclusive;

// Reading IOResult here also clears the code, so a refused open does not block the next call on F.
int OpenWith(TRecordFile& F, uint16_t Mode) {
    F.FileMode = Mode;
    F.Reset();
    return F.IOResult();
}

TEST(ShareModes, TwoFileObjectsOfOneProcessExcludeEachOther) {
    TempDir dir;
    const std::string name = dir.File("TBXLOCK.$$$");
    WriteAll(name, std::string(32, '\0'));
    TRecordFile a(32), b(32), c(32);
    a.AssignFile(name);
    b.AssignFile(name);
    c.AssignFile(name);

    EXPECT_EQ(OpenWith(a, kLoadMode), 0);
    EXPECT_EQ(OpenWith(b, kLoadMode), 0); // loads share the lock
    // An exclusive open is refused with 32 while any other object holds the file, even a plain
    // read-only one.
    EXPECT_EQ(OpenWith(c, kSaveMode), 32);
    EXPECT_EQ(OpenWith(c, fmOpenRead), 0); // compat allows the others here
    c.CloseFile();
    a.CloseFile();
    EXPECT_EQ(OpenWith(c, kSaveMode), 32);
    b.CloseFile();
    EXPECT_EQ(OpenWith(c, kSaveMode), 0); // a change holds it alone
    // While the exclusive open holds the file, every other open is refused, read-only included.
    EXPECT_EQ(OpenWith(a, kLoadMode), 32);
    EXPECT_EQ(OpenWith(a, fmOpenRead), 32);
    a.FileMode = kLoadMode;
    a.Rewrite();
    EXPECT_EQ(a.IOResult(), 32);
    // The refused Rewrite truncates nothing, since the file is never opened.
    EXPECT_EQ(ReadAll(name).size(), 32u); // not emptied by the refused Rewrite
    // The directory entry can still be looked at, but not deleted.
    TSearchRec rec;
    // A lower-case pattern finds the entry, and Name gives the case it was created with.
    EXPECT_EQ(FindFirst(dir.File("tbxlock.$$$"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, "TBXLOCK.$$$");
    EXPECT_FALSE(DeleteFile(name));
    c.CloseFile();
    EXPECT_EQ(OpenWith(a, kLoadMode), 0);
}

// All 144 pairs of access and share mode: a second open is allowed only when each open's reading
// and writing are shared by the other's share mode. For example a first open fmOpenRead |
// fmShareDenyWrite refuses a second fmOpenWrite | fmShareDenyNone, since fmShareDenyWrite does not
// share writing.
TEST(ShareModes, FollowThePlatformsRuleForEveryPair) {
    TempDir dir;
    const std::string name = dir.File("f");
    WriteAll(name, "x");
    const uint16_t access[] = {fmOpenRead, fmOpenWrite, fmOpenReadWrite};
    const uint16_t share[] = {fmShareExclusive, fmShareDenyWrite, fmShareDenyRead, fmShareDenyNone};
    auto reads = [](uint16_t a) { return a != fmOpenWrite; };
    auto writes = [](uint16_t a) { return a != fmOpenRead; };
    auto sharesRead = [](uint16_t s) { return s == fmShareDenyWrite || s == fmShareDenyNone; };
    auto sharesWrite = [](uint16_t s) { return s == fmShareDenyRead || s == fmShareDenyNone; };
    for (uint16_t a1 : access)
        for (uint16_t s1 : share)
            for (uint16_t a2 : access)
                for (uint16_t s2 : share) {
                    const int h1 = FileOpen(name, a1 | s1);
                    ASSERT_GE(h1, 0);
                    const int h2 = FileOpen(name, a2 | s2);
                    const bool allowed = (!reads(a2) || sharesRead(s1)) && (!writes(a2) || sharesWrite(s1)) &&
                                         (!reads(a1) || sharesRead(s2)) && (!writes(a1) || sharesWrite(s2));
                    EXPECT_EQ(h2 >= 0, allowed) << a1 << "|" << s1 << " then " << a2 << "|" << s2;
                    if (h2 < 0) {
                        EXPECT_EQ(LastFileError(), 32);
                    }
                    FileClose(h2);
                    FileClose(h1);
                }
}

TEST(ShareModes, TextFilesAllowReadersButOneWriter) {
    TempDir dir;
    const std::string name = dir.File("RptSet.TXT");
    WriteAll(name, "[S]\r\n");
    TTextFile r1(name), r2(name), w(name);
    r1.Reset();
    r2.Reset();
    EXPECT_EQ(r1.IOResult() + r2.IOResult(), 0);
    // With readers open, both Rewrite and Append are refused with 32 and the contents stay as they
    // were.
    w.Rewrite();
    EXPECT_EQ(w.IOResult(), 32);
    w.Append();
    EXPECT_EQ(w.IOResult(), 32);
    EXPECT_EQ(ReadAll(name), "[S]\r\n");
    r1.CloseFile();
    r2.CloseFile();
    w.Append();
    EXPECT_EQ(w.IOResult(), 0);
    r1.Reset();
    // Once w writes, a new reader is refused too.
    EXPECT_EQ(r1.IOResult(), 32);
}

TEST(ShareModes, AnotherProcessIsExcludedToo) {
    TempDir dir;
    const std::string name = dir.File("TBXLOCK.$$$");
    WriteAll(name, std::string(32, '\0'));
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child takes the exclusive lock, reports 'L' or 'E' through one pipe, and holds it until
    // the parent writes to the other.
    if (pid == 0) {
        TRecordFile lock(32);
        lock.AssignFile(name);
        const char status = OpenWith(lock, kSaveMode) == 0 ? 'L' : 'E';
        (void)!write(toParent[1], &status, 1);
        char go;
        (void)!read(toChild[0], &go, 1);
        lock.CloseFile();
        // _exit ends the child without running the process's exit handlers or the test framework's
        // teardown inherited from the parent.
        _exit(0);
    }
    char status = 0;
    ASSERT_EQ(read(toParent[0], &status, 1), 1);
    ASSERT_EQ(status, 'L');
    TRecordFile mine(32);
    mine.AssignFile(name);
    // While the child holds the lock, the parent's load and read-only opens are both refused with
    // 32.
    EXPECT_EQ(OpenWith(mine, kLoadMode), 32);
    EXPECT_EQ(OpenWith(mine, fmOpenRead), 32);
    EXPECT_TRUE(FileIsInUse(name));
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    // Once waitpid has seen the child exit, its lock is gone and the load open succeeds.
    EXPECT_EQ(OpenWith(mine, kLoadMode), 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

} // namespace
} // namespace trx
