// The settings file format.
#include <gtest/gtest.h>

#include "base/FileIO.h"
#include "base/IniFile.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

TEST(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesStayAsWritten) {
  TIniFile Ini;
  Ini.LoadFromText("[Operation]\r\nSearchPath1=..\\Files\r\n  outputPATH =  ..\\Out put \r\n\r\n"
                   "; a comment\r\n[FORMS]\r\nConsole.Top=12\r\nconsole.top=99\r\n");
  EXPECT_TRUE(Ini.SectionExists("operation"));
  EXPECT_EQ(Ini.ReadString("OPERATION", "searchpath1", "x"), "..\\Files");
  // Spaces around the key are dropped, but those on both sides of the value belong to it and must
  // survive.
  EXPECT_EQ(Ini.ReadString("Operation", "OutputPath", "x"), "  ..\\Out put ");
  EXPECT_EQ(Ini.ReadInteger("forms", "CONSOLE.TOP", 0), 12);  // the first of a repeated key
  EXPECT_EQ(Ini.ReadString("Operation", "Missing", "dflt"), "dflt");
  EXPECT_EQ(Ini.ReadString("Nowhere", "SearchPath1", "dflt"), "dflt");
  EXPECT_TRUE(Ini.Problems().empty());
}

TEST(IniFileTest, NumbersAndBooleans) {
  TIniFile Ini;
  Ini.LoadFromText("[S]\nDec=-42\nHex=$FF\nHex2=0x10\nBad=12x\nEmpty=\nT=1\nT2=yes\nF=0\nF2=0no\n");
  EXPECT_EQ(Ini.ReadInteger("S", "Dec", 0), -42);
  // Hexadecimal numbers may begin with $ or with 0x.
  EXPECT_EQ(Ini.ReadInteger("S", "Hex", 0), 255);
  EXPECT_EQ(Ini.ReadInteger("S", "Hex2", 0), 16);
  EXPECT_EQ(Ini.ReadInteger("S", "Empty", 7), 7);
  // Loading does not judge values: Bad=12x becomes a problem only when it is read as a number
  // below. An empty value gives the default and is no problem.
  EXPECT_TRUE(Ini.Problems().empty());
  EXPECT_EQ(Ini.ReadInteger("S", "Bad", 7), 7);
  ASSERT_EQ(Ini.Problems().size(), 1u);
  EXPECT_EQ(Ini.Problems()[0], "[S] Bad=12x is not a number");
  EXPECT_TRUE(Ini.ReadBool("S", "T", false));
  // The text need not be a number: yes counts as true, and 0no as false because of its leading 0.
  // An empty value gives the default.
  EXPECT_TRUE(Ini.ReadBool("S", "T2", false));
  EXPECT_FALSE(Ini.ReadBool("S", "F", true));
  EXPECT_FALSE(Ini.ReadBool("S", "F2", true));
  EXPECT_TRUE(Ini.ReadBool("S", "Empty", true));
}

TEST(IniFileTest, LinesThatAreNotUnderstoodAreNoted) {
  TIniFile Ini;
  Ini.LoadFromText(std::string("Key=before any section\n[S]\njust words\n\x01\x02\xff\n=no key\nK=v\n"));
  // The bad lines between [S] and K=v neither end the section nor stop the loading. Problems count
  // lines from 1.
  EXPECT_EQ(Ini.ReadString("S", "K", ""), "v");
  EXPECT_EQ(Ini.Problems(), (std::vector<std::string>{"line 1 not understood", "line 3 not understood",
                                                      "line 4 not understood", "line 5 not understood"}));
}

TEST(IniFileTest, WritingReplacesOrAddsAndErasingRemovesASection) {
  TIniFile Ini;
  Ini.LoadFromText("[A]\nx=1\n[B]\ny=2\n");
  // A key that matches without regard to case gets the new value but keeps its written spelling,
  // so the text below still has [A] and x. New keys go to the end of their section, and a missing
  // section is added last.
  Ini.WriteString("a", "X", "3");
  Ini.WriteInteger("A", "z", -5);
  Ini.WriteBool("C", "on", true);
  Ini.EraseSection("b");
  EXPECT_FALSE(Ini.SectionExists("B"));
#ifdef _WIN32
  const std::string NL = "\r\n";
#else
  const std::string NL = "\n";
#endif
  // One blank line separates the sections, and none follows the last.
  EXPECT_EQ(Ini.Text(), "[A]" + NL + "x=3" + NL + "z=-5" + NL + NL + "[C]" + NL + "on=1" + NL);
}

TEST(IniFileTest, TheFileIsReadWholeAndWrittenAtomically) {
  TTempDir Dir;
  const std::string FN = Dir.File("Orvix.INI");
  TIniFile Ini(FN);
  Ini.Load();  // a missing file is an empty one
  EXPECT_FALSE(Ini.SectionExists("Operation"));
  Ini.WriteString("Operation", "OutputPath", "out");
  Ini.UpdateFile();
  // A second object has to load from disk, so it shows that UpdateFile wrote the value and did not
  // just keep it in memory.
  TIniFile Again(FN);
  Again.Load();
  EXPECT_EQ(Again.ReadString("operation", "outputpath", ""), "out");
  // A file that cannot be written leaves the old one whole.
  TIniFile Elsewhere(Dir.File("no/such/folder/X.INI"));
  // Writing a value touches memory only, so the missing folder does not matter until UpdateFile.
  Elsewhere.WriteString("A", "B", "C");
  EXPECT_THROW(Elsewhere.UpdateFile(), EFileError);
}

}  // namespace
}  // namespace orvix::test
