// serve_test.cpp -- the request handling of flowbench-serve: a session
// advanced answer by answer gives what the scripted run of the same
// answers gives, bad requests are refused with 4xx, runs are bounded.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "rt_scripted.h"
#include "rt_text.h"
#include "serve_http.h"
#include "serve_json.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The example sessions of the programs linked: each *answers.txt of
// examples/PROGRAM with the data files beside it.
struct Example {
  const serve::Program* program;
  std::string name;
  std::vector<std::string> answers;
  std::map<std::string, std::string> files;
};

std::vector<Example> examples() {
  std::vector<Example> out;
  for (const serve::Program& p : serve::serve_programs()) {
    fs::path dir = fs::path(SERVE_EXAMPLES) / p.info->name;
    if (!fs::is_directory(dir)) continue;
    std::map<std::string, std::string> files;
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      if (n.size() >= 11 && n.compare(n.size() - 11, 11, "answers.txt") == 0)
        scripts.push_back(e.path());
      else if (n != "figures.expect")
        files[n] = readFile(e.path());
    }
    for (const fs::path& s : scripts) {
      Example ex{&p, std::string(p.info->name) + "/" + s.filename().string(), {}, files};
      std::istringstream in(readFile(s));
      for (std::string line; std::getline(in, line);) ex.answers.push_back(line);
      out.push_back(ex);
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& answers, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += answers[i] + "\n";
  return text;
}

rt::ScriptedRun scripted(const Example& ex, const std::string& answers) {
  rt::ScriptedOptions o;
  o.program = ex.program->info->name;
  o.keepFigures = true;
  o.memoryFiles = true;
  o.files = ex.files;
  return rt::rt_runScripted(ex.program->run, answers, o);
}

TEST(Session, AnswerByAnswerMatchesTheScriptedRun) {
  std::vector<Example> all = examples();
  ASSERT_FALSE(all.empty()) << "no example of a linked program";
  for (const Example& ex : all) {
    SCOPED_TRACE(ex.name);
    serve::SessionResult whole =
        serve::serve_runSession(*ex.program, {joined(ex.answers, ex.answers.size()), ex.files});
    for (size_t k = 0; k <= ex.answers.size(); ++k) {
      SCOPED_TRACE("after answer " + std::to_string(k));
      std::string text = joined(ex.answers, k);
      serve::SessionResult r = serve::serve_runSession(*ex.program, {text, ex.files});
      rt::ScriptedRun s = scripted(ex, text);
      ASSERT_EQ(r.status, s.status);
      ASSERT_EQ(r.console, s.console);
      ASSERT_EQ(r.printer, s.printer);
      ASSERT_EQ(r.err, s.err);
      ASSERT_EQ(r.figures.size(), s.figures.size());
      for (size_t f = 0; f < r.figures.size(); ++f)
        EXPECT_EQ(rt::rt_figureCsv(r.figures[f]), rt::rt_figureCsv(s.figures[f]));
      if (r.status == rt::kExitEndOfInput) {
        // Waiting: every answer was read, and the prompt waiting now is the
        // one the next answer meets in the whole session.
        ASSERT_EQ(r.prompts.size(), k);
        EXPECT_FALSE(r.pending.empty());
        EXPECT_TRUE(r.console.ends_with(r.pending + "\n"));
        ASSERT_LT(k, whole.prompts.size() + 1);
        if (k < whole.prompts.size()) {
          EXPECT_EQ(whole.prompts[k], r.pending);
        }
      }
    }
    // The whole example reaches its end, with its report.
    EXPECT_EQ(whole.status, rt::kExitOk) << whole.err;
    EXPECT_EQ(whole.prompts.size(), ex.answers.size());
  }
}

TEST(Session, PromptsAreTheQuestionsAnswered) {
  const serve::Program* p = serve::serve_findProgram("test");
  ASSERT_NE(p, nullptr);
  serve::SessionResult r = serve::serve_runSession(*p, {"BOB\n", {}});
  ASSERT_EQ(r.prompts.size(), 1u);
  EXPECT_EQ(r.prompts[0], "ENTER YOUR FIRST NAME. ? ");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.pending.empty());
}

TEST(Session, ResultSurvivesThePipeForm) {
  serve::SessionResult r;
  r.status = 2;
  r.console = std::string("A\0B\n", 4);
  r.printer = "\x1b\x0fREPORT\n";
  r.prompts = {"ONE? ", ""};
  r.pending = "TWO? ";
  r.drawn.push_back({"rating", "T", "<svg/>", "a,b\n1,2\n", ""});
  r.written["out.txt"] = "1\n";
  serve::SessionResult back;
  ASSERT_TRUE(serve::serve_decodeResult(serve::serve_encodeResult(r), back));
  EXPECT_EQ(back.console, r.console);
  EXPECT_EQ(back.printer, r.printer);
  EXPECT_EQ(back.prompts, r.prompts);
  EXPECT_EQ(back.pending, r.pending);
  ASSERT_EQ(back.drawn.size(), 1u);
  EXPECT_EQ(back.drawn[0].csv, r.drawn[0].csv);
  EXPECT_EQ(back.written, r.written);
  std::string cut = serve::serve_encodeResult(r);
  cut.pop_back();
  EXPECT_FALSE(serve::serve_decodeResult(cut, back));
}

TEST(Json, StringsAreValidAndSafeInAPage) {
  struct Case {
    std::string text, json;
  } cases[] = {
      {"PLAIN", "\"PLAIN\""},
      {"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""},
      {std::string("\x1b\x0f\x00", 3), "\"\\u001b\\u000f\\u0000\""},
      {"</script>&", "\"\\u003c/script\\u003e\\u0026\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},  // é stays UTF-8
      {"\xff"
       "a",
       "\"\\ufffda\""},                    // not UTF-8
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},  // overlong
  };
  for (const Case& c : cases) EXPECT_EQ(serve::serve_jsonString(c.text), c.json) << c.text;
}

// A server of the routes on a free loopback port, for the length of a test.
class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    serve::serve_routes(svr_, runner_, {});
    port_ = svr_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  void TearDown() override {
    svr_.stop();
    thread_.join();
  }
  httplib::Client client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(30, 0);
    return c;
  }
  serve::Runner runner_{serve::Limits{}};
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
};

// The text of a JSON string field of a reply (the server's own escapes).
std::string field(const std::string& json, const std::string& name) {
  std::string key = "\"" + name + "\":\"";
  size_t i = json.find(key);
  if (i == std::string::npos) return "<missing>";
  std::string out;
  for (i += key.size(); i < json.size() && json[i] != '"'; ++i) {
    if (json[i] != '\\') {
      out += json[i];
      continue;
    }
    char e = json[++i];
    if (e == 'n')
      out += '\n';
    else if (e == 'u') {
      unsigned v = std::stoul(json.substr(i + 1, 4), nullptr, 16);
      out += v == 0xfffd ? std::string("\xef\xbf\xbd") : std::string(1, static_cast<char>(v));
      i += 4;
    } else
      out += e;
  }
  return out;
}

TEST_F(Server, AdvancedRequestByRequestGivesTheScriptedConsoleAndReport) {
  std::vector<Example> all = examples();
  auto c = client();
  for (const Example& ex : all) {
    SCOPED_TRACE(ex.name);
    for (size_t k = 0; k <= ex.answers.size(); ++k) {
      std::string text = joined(ex.answers, k);
      httplib::MultipartFormDataItems items = {{"answers", text, "", ""}};
      for (const auto& [name, content] : ex.files) items.push_back({"file", content, name, "text/plain"});
      auto res = c.Post(("/api/run/" + std::string(ex.program->info->name)).c_str(), items);
      ASSERT_TRUE(res);
      ASSERT_EQ(res->status, 200) << res->body;
      rt::ScriptedRun s = scripted(ex, text);
      ASSERT_EQ(field(res->body, "console"), s.console);
      ASSERT_EQ(field(res->body, "printer"), s.printer);
      EXPECT_NE(res->body.find("\"status\":" + std::to_string(s.status) + ","), std::string::npos);
      if (k == ex.answers.size()) {
        EXPECT_NE(res->body.find("\"state\":\"ended\""), std::string::npos);
        EXPECT_EQ(res->body.find("\"problem\":\"\"") == std::string::npos, s.figures.empty());
      }
    }
  }
}

TEST_F(Server, BadRequestsAreRefusedWithAMessage) {
  auto c = client();
  using Items = httplib::MultipartFormDataItems;
  std::string big(serve::kMaxFileBytes + 1, '1');
  std::string longLine(serve::kMaxAnswerBytes + 1, 'A');
  std::string many;
  for (size_t i = 0; i <= serve::kMaxAnswers; ++i) many += "1\n";
  struct Case {
    const char* what;
    std::string path;
    Items items;
    int status;
  } cases[] = {
      {"unknown program", "/api/run/nosuch", {{"answers", "", "", ""}}, 404},
      {"no answers field", "/api/run/test", {{"other", "", "", ""}}, 400},
      {"answers twice", "/api/run/test", {{"answers", "A\n", "", ""}, {"answers", "B\n", "", ""}}, 400},
      {"file without a name", "/api/run/test", {{"answers", "", "", ""}, {"file", "1", "", ""}}, 400},
      {"two files of one name",
       "/api/run/test",
       {{"answers", "", "", ""}, {"file", "1", "a.txt", ""}, {"file", "2", "a.txt", ""}},
       400},
      {"an answer too long", "/api/run/test", {{"answers", longLine, "", ""}}, 413},
      {"too many answers", "/api/run/test", {{"answers", many, "", ""}}, 413},
      {"a file over 16 MB", "/api/run/test", {{"answers", "", "", ""}, {"file", big, "big.txt", ""}}, 413},
  };
  for (const Case& k : cases) {
    auto res = c.Post(k.path.c_str(), k.items);
    ASSERT_TRUE(res) << k.what;
    EXPECT_EQ(res->status, k.status) << k.what << ": " << res->body;
    EXPECT_NE(res->body.find("\"error\":\""), std::string::npos) << k.what;
  }
  auto plain = c.Post("/api/run/test", "answers=A", "application/x-www-form-urlencoded");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 400);
  auto huge = c.Post("/api/run/test", std::string(serve::kMaxRequestBytes + 10, 'x'),
                     "multipart/form-data; boundary=x");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  auto page = c.Get("/p/nosuch");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 404);
  auto rebound = c.Get("/", {{"Host", "attacker.example:80"}});
  ASSERT_TRUE(rebound);
  EXPECT_EQ(rebound->status, 403);
  auto foreign =
      c.Post("/api/run/test", {{"Origin", "http://attacker.example"}}, Items{{"answers", "", "", ""}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
}

TEST_F(Server, PagesListThePrograms) {
  auto c = client();
  auto start = c.Get("/");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->status, 200);
  for (const serve::Program& p : serve::serve_programs()) {
    EXPECT_NE(start->body.find("href=\"/p/" + std::string(p.info->name) + "\""), std::string::npos);
    EXPECT_NE(start->body.find(rt::rt_xmlEscape(p.info->summary)), std::string::npos);
    auto page = c.Get(("/p/" + std::string(p.info->name)).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("data-program=\"" + std::string(p.info->name) + "\""), std::string::npos);
  }
  for (const char* asset : {"/app.js", "/style.css"}) {
    auto res = c.Get(asset);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GT(res->body.size(), 1000u);
  }
}

// Programs of the test's own that never end or take their time.
void forever(rt::Session&) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
void slow(rt::Session& s) {
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  s.con() << "DONE" << rt::nl;
}
const rt::ProgramInfo kForever = {"forever", "never ends", "", false};
const rt::ProgramInfo kSlow = {"slow", "takes its time", "", false};

TEST(Runner, ARunPastItsTimeIsStopped) {
  serve::Limits limits;
  limits.runSeconds = 0.5;
  serve::Runner runner(limits);
  serve::SessionResult r;
  std::string why;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(runner.run({&kForever, forever}, {}, r, why), serve::Outcome::TimedOut);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 3.0);
  EXPECT_NE(why.find("longer than"), std::string::npos) << why;
}

TEST(Runner, RunsPastTheBoundAreTurnedAway) {
  serve::Limits limits;
  limits.runs = 1;
  limits.queueSeconds = 0.05;
  serve::Runner runner(limits);
  serve::SessionResult first;
  std::string why1;
  serve::Outcome o1 = serve::Outcome::Failed;
  std::thread t([&] { o1 = runner.run({&kSlow, slow}, {}, first, why1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  serve::SessionResult second;
  std::string why;
  EXPECT_EQ(runner.run({&kSlow, slow}, {}, second, why), serve::Outcome::Busy);
  EXPECT_NE(why.find("busy"), std::string::npos);
  t.join();
  EXPECT_EQ(o1, serve::Outcome::Done) << why1;
  EXPECT_EQ(first.console, "DONE\n");
}

}  // namespace
