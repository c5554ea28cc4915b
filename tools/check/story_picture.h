// SPDX-License-Identifier: MIT
// The story as a picture for authors: the states the model check explored, collapsed into what
// an author thinks in (places, conversations, chapters and the ending) with what the player
// does between them, and the flags each step sets.
//
//   StoryPicture p = pictureOf(graph, flagsTestedByScripts(host, set));
//   std::string dot = dotOf(p);   // for Graphviz
//
// States are not told apart by their flags: a place is one node per chapter (and background),
// however the flags stand, and so is a conversation by the line it starts at. What the flags do
// shows on the edges instead: an edge that only some of its node's states offer says on which
// tested flags it depends ("if flag 1 = 3"), and every edge names the flags it sets.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "tools/story/story_graph.h"

namespace check {

struct PictureNode {
    enum class Kind { Place, Conversation, Chapter, Ending, Other };
    Kind kind = Kind::Other;
    std::string label;        // lines separated by '\n', UTF-8
    int chapter = 0;          // the chapter it belongs to; 0 for the ending
    bool start = false;       // where the model check began
    bool deadEnd = false;     // holds a state where nothing the player does leads elsewhere
    bool doomed = false;      // the ending cannot be reached from any of its states
    std::vector<int> states;  // the search's states it stands for
};

struct PictureEdge {
    int from = 0, to = 0;
    std::string action;  // what the player does; empty where a conversation or chapter ends
    std::string flags;   // the flags it sets, "flag 1 = 3, flag 12 = 1", or empty
    // The tested flags it depends on, "flag 1 = 3", when only some of its node's states (for
    // a conversation or chapter: some of the ways in) lead along it; else empty.
    std::string condition;
};

struct StoryPicture {
    std::vector<PictureNode> nodes;
    std::vector<PictureEdge> edges;
};

StoryPicture pictureOf(const story::StoryGraph& graph, const std::set<int>& testedFlags);

// The picture in Graphviz's language, a frame around each chapter: places as ellipses,
// conversations as rounded boxes, chapters' narrations as 3-D boxes, the ending as a double
// octagon; dead ends red, what cannot reach the ending grey.
std::string dotOf(const StoryPicture& picture);

}  // namespace check
