// SPDX-License-Identifier: MIT
// velmora-check: checks the scripts and pictures the game would use when run in DIR (the
// current folder by default) and proves that the story can still be finished. Exit status: 0
// nothing wrong, 1 something wrong, 2 the check could not run. Its command line is the table of
// cli/programs/velmora_check.cpp.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/i18n.h"
#include "cli/programs.h"
#include "tools/check/finding.h"
#include "tools/check/graphviz.h"
#include "tools/check/lint.h"
#include "tools/check/script_set.h"
#include "tools/check/story_picture.h"
#include "tools/check/story_verdict.h"
#include "tools/check/tested_flags.h"
#include "tools/story/game_host.h"
#include "tools/story/story_search.h"

namespace {

std::string joinPath(const std::vector<std::string>& path) {
    std::string s;
    for (const auto& p : path) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// The path is tested first, so that "reached by" does not stand there with no actions after it.
void printProblem(const char* where, const check::StoryProblem& p) {
    std::string line = std::string(where) + ": " + p.what;
    if (!p.path.empty()) line += _("; reached by: ") + joinPath(p.path);
    std::printf("%s\n", line.c_str());
}

}  // namespace

// Works in stages. Options and paths are settled first, while standard error is still in place.
// Then that is silenced, the scripts are linted and, unless --lint-only is given, the story is
// searched, judged and, on request, drawn. What is found goes to standard output and adds to
// problems, which at the end decides between status 0 and 1.
int main(int argc, char** argv) {
    // The game reports its errors on standard error as it goes; the checker reports them
    // itself, so the game's copy goes nowhere and only our progress line stays there.
    std::FILE* err = fdopen(dup(2), "w");
    if (!err) err = stderr;
    cli::Args args;
    // A value here is an exit status: the run is settled already and nothing more is started.
    if (auto done = cli::parse(cli::velmoraCheck(), argc, argv, args)) return *done;
    const auto maxStates = static_cast<std::size_t>(args.integer("max-states", 200000));
    const bool lintOnly = args.has("lint-only");
    const std::string dir = args.operands.empty() ? "." : args.operands[0];
    std::error_code ec;
    // The picture's file is named from where the checker was started, not from DIR.
    std::string graph = args.text("graph");
    // What can be known about the picture beforehand is tested here, so that a wrong ending or a
    // missing folder is reported before the long search and not after it.
    if (!graph.empty()) {
        if (lintOnly)
            return cli::usageError(cli::velmoraCheck(),
                                   _("--graph draws the model check, which --lint-only leaves out"));
        if (check::graphFormat(graph).empty())
            return cli::usageError(
                cli::velmoraCheck(),
                cli::fmt(_("--graph FILE must end in .svg, .png, .pdf or .dot, not '%s'"),
                         graph.c_str()));
        // A .dot file is written as text, so it does not need the program.
        if (check::graphFormat(graph) != "dot" && !check::haveDot()) {
            std::fprintf(err, "velmora-check: %s\n",
                         cli::fmt(_("cannot draw %s: Graphviz's dot is not installed (it is in "
                                    "the package graphviz)"),
                                  graph.c_str())
                             .c_str());
            return 2;
        }
        // Has to come before current_path below. Started in /w with --graph s.svg and DIR b, the
        // picture goes to /w/s.svg; resolved later, it would go to /w/b/s.svg.
        graph = std::filesystem::absolute(graph, ec).string();
        const std::filesystem::path folder = std::filesystem::path(graph).parent_path();
        // graph is absolute by now, so even a bare file name has a folder to test.
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(err, "velmora-check: %s\n",
                         cli::fmt(_("cannot draw %s: there is no folder %s"),
                                  args.text("graph").c_str(), folder.string().c_str())
                             .c_str());
            return 2;
        }
    }
    // The form with ec reports failure without throwing, which matters here: these checks stand
    // outside the try block.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(err, "velmora-check: %s\n",
                     cli::fmt(_("%s is not a folder"), dir.c_str()).c_str());
        return 2;
    }
    // Must precede loadScriptSet, which looks for the folder text relative to the current one.
    std::filesystem::current_path(dir, ec);
    if (ec) {
        std::fprintf(err, "velmora-check: %s\n",
                     cli::fmt(_("cannot enter %s: %s"), dir.c_str(), ec.message().c_str()).c_str());
        return 2;
    }
    // err was opened on a duplicate of descriptor 2, so it keeps its target when dup2 points 2
    // itself at /dev/null. If /dev/null cannot be opened, the run goes on with the game's messages
    // visible.
    if (int null = open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, 2);
        close(null);
    }

    std::size_t problems = 0;
    try {
        story::GameHost host;
        check::ScriptSet set = check::loadScriptSet();
        int loose = 0;
        // loose is a bool, so the sum is the number of scripts that have it set.
        for (const auto& s : set.scripts) loose += s.loose;
        std::printf("velmora-check: %s\n",
                    cli::fmt(_("%s: %zu scripts (%d from text/), pictures from files/ before the "
                               "built-in ones"),
                             std::filesystem::current_path().string().c_str(),
                             set.scripts.size(), loose)
                        .c_str());

        for (const auto& f : check::lintScripts(host, set)) {
            std::printf("%s\n", check::formatFinding(f).c_str());
            ++problems;
        }
        // Output to a pipe or file is buffered; without this the findings could stay unseen until
        // the search is over.
        std::fflush(stdout);

        if (!lintOnly) {
            std::printf("story: %s\n",
                        _("model check from the start of chapter 2, right after gamestart (the "
                          "title sequence is skipped)"));
            std::fflush(stdout);
            story::SearchOptions opt;
            opt.maxStates = maxStates;
            opt.progress = [err](std::size_t explored, std::size_t waiting) {
                // The carriage return writes over the previous count, and the spaces at the end
                // cover what a longer text left behind. With no newline, the stream has to be
                // flushed by hand.
                std::fprintf(err, "\rvelmora-check: %s   ",
                             cli::fmt(_("model check: %zu states explored, %zu waiting"), explored,
                                      waiting)
                                 .c_str());
                std::fflush(err);
            };
            // A steady clock, so that setting the system time during the search does not distort
            // the duration.
            const auto t0 = std::chrono::steady_clock::now();
            const story::StoryGraph g = story::searchStory(host, opt);
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            // Closes the progress line, which has no newline of its own.
            std::fprintf(err, "\n");
            std::printf("story: %s\n",
                        cli::fmt(_("%d states explored, %zu actions tried, in %.1f s"),
                                 g.stateCount() - 1, g.actionsTried, secs)
                            .c_str());
            const check::StoryVerdict r = check::judgeStory(g);
            // Stopping early counts as a problem in itself: nothing is proved about the states
            // beyond the limit, so the run must not end with status 0.
            if (g.capped) {
                std::printf("story: %s\n",
                            cli::fmt(_("the search stopped at %zu states (--max-states); what "
                                       "follows covers only the states explored"),
                                     maxStates)
                                .c_str());
                ++problems;
            }
            for (const auto& p : r.missingScripts) {
                printProblem("story", p);
                ++problems;
            }
            for (const auto& p : r.errors) {
                printProblem("story", p);
                ++problems;
            }
            // With an ending found, the shortest report is its path; without one, a single problem
            // is added, however many states were explored.
            if (r.endingReachable) {
                std::printf("story: %s\n",
                            cli::fmt(_("the ending (gameover) is reached in %zu actions: %s"),
                                     r.actionsToEnding, joinPath(r.pathToEnding).c_str())
                                .c_str());
            } else {
                std::printf("story: %s\n", _("the ending (gameover) cannot be reached"));
                ++problems;
            }
            for (const auto& p : r.deadEnds) printProblem("story", p);
            if (r.deadEndCount > r.deadEnds.size())
                std::printf("story: %s\n",
                            cli::fmt(_("... %zu dead ends in all"), r.deadEndCount).c_str());
            // Adds the full count, as the list printed above may be shorter. With 10 listed out of
            // 35, problems grows by 35 and the extra line names the 35.
            problems += r.deadEndCount;
            for (const auto& p : r.pointsOfNoReturn) printProblem("story", p);
            problems += r.pointsOfNoReturn.size();
            // This total is only printed; what adds to problems is the points of no return above.
            if (r.doomedCount)
                std::printf(
                    "story: %s\n",
                    cli::fmt(ngettext("%zu state from which the ending cannot be reached",
                                      "%zu states from which the ending cannot be reached",
                                      r.doomedCount),
                             r.doomedCount)
                        .c_str());
            // A capped search rules this line out, because states it did not reach cannot be
            // vouched for.
            if (!r.deadEndCount && !r.doomedCount && r.endingReachable && !g.capped)
                std::printf("story: %s\n",
                            _("no dead ends; the ending can be reached from every state"));
            if (!graph.empty()) {
                const check::StoryPicture picture =
                    check::pictureOf(g, check::flagsTestedByScripts(host, set));
                // Throws when the drawing fails, which leads to the catch below and status 2,
                // although the verdict has been printed by then.
                check::drawGraph(check::dotOf(picture), graph);
                std::printf("story: %s\n",
                            cli::fmt(_("drawn in %s: %zu nodes, %zu edges"), graph.c_str(),
                                     picture.nodes.size(), picture.edges.size())
                                .c_str());
            }
        }
    } catch (const std::exception& e) {
        // Flushed first, so that findings already made come before the error when both streams go
        // to the same place.
        std::fflush(stdout);
        std::fprintf(err, "velmora-check: %s\n",
                     cli::fmt(_("the check could not run: %s"), e.what()).c_str());
        return 2;
    }
    std::printf("velmora-check: %s\n",
                problems ? cli::fmt(ngettext("%zu problem", "%zu problems", problems), problems).c_str()
                         : _("no problems"));
    // Not the count itself: an exit status keeps eight bits, so 256 problems would read as 0.
    return problems ? 1 : 0;
}
