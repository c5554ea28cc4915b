// SPDX-License-Identifier: MIT
// The story picture in Graphviz's language.
#include <map>
#include <sstream>
#include <vector>

#include "tools/check/story_picture.h"

namespace check {

namespace {

// A double-quoted DOT string; line breaks become centred line breaks.
std::string quoted(const std::string& text) {
    // Quotes and backslashes get a backslash in front, so text taken from a script cannot end the
    // string early: a"b becomes "a\"b".
    std::string s = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            s += std::string("\\") + c;
        else if (c == '\n')
            s += "\\n";
        else
            s += c;
    }
    return s + "\"";
}

// Gives the attribute list without brackets; dotOf() puts it after the label. The kind picks shape
// and fill first, then the node's state may replace the fill.
std::string nodeStyle(const PictureNode& n) {
    std::string shape = "ellipse", style, fill;
    switch (n.kind) {
        case PictureNode::Kind::Place:
            break;
        case PictureNode::Kind::Conversation:
            shape = "box";
            // The trailing comma is completed by "filled" further down, giving "rounded,filled"; a
            // conversation must therefore keep a fill colour.
            style = "rounded,";
            fill = "#fdf6e3";
            break;
        case PictureNode::Kind::Chapter:
            shape = "box3d";
            fill = "#e8e0f0";
            break;
        case PictureNode::Kind::Ending:
            shape = "doubleoctagon";
            fill = "#b8e0b0";
            break;
        case PictureNode::Kind::Other:
            shape = "plaintext";
            break;
    }
    std::string extra;
    // A dead end wins over doomed, so a node that is both turns red and not grey. Either colour
    // replaces that of the kind, and gives a place the only fill it can have.
    if (n.deadEnd) {
        fill = "#f4a0a0";
        extra = ", color=\"#c00000\"";
    } else if (n.doomed) {
        fill = "#d0d0d0";
        extra = ", fontcolor=\"#505050\"";
    }
    if (!fill.empty()) style += "filled";
    std::string a = "shape=" + shape;
    if (!style.empty()) a += ", style=" + quoted(style);
    if (!fill.empty()) a += ", fillcolor=" + quoted(fill);
    a += extra;
    if (n.start || n.deadEnd) a += ", penwidth=3";
    return a;
}

}  // namespace

// Node names are "n" plus the index in p.nodes, which is what the edges' from and to hold;
// renumbering or reordering the nodes here would break the edges.
std::string dotOf(const StoryPicture& p) {
    std::ostringstream out;
    out << "digraph story {\n"
        << "  graph [fontname=\"sans-serif\", fontsize=11, labelloc=b, label="
        << quoted(
               "The story as velmora-check explored it. Ellipses: places; rounded boxes: "
               "conversations; 3-D boxes: chapters' narrations; thick border: the start.\nRed: "
               "a dead end; grey: the ending can no longer be reached. Edges: what the player "
               "does, on which flags it depends (if) and which it sets.")
        << "];\n"
        << "  node [fontname=\"sans-serif\", fontsize=10];\n"
        << "  edge [fontname=\"sans-serif\", fontsize=9];\n";
    // One frame per chapter, in the order the chapters come.
    std::map<int, std::vector<std::size_t>> byChapter;
    // Chapter 0 gathers the nodes that belong to no chapter; these are written at the top level
    // without a frame. The map yields the chapters in ascending order.
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        if (!p.nodes[i].states.empty()) byChapter[p.nodes[i].chapter].push_back(i);
    for (const auto& [chapter, nodes] : byChapter) {
        const bool framed = chapter > 0;
        // Graphviz draws a subgraph as a frame only when its name starts with "cluster".
        if (framed)
            out << "  subgraph cluster_chapter" << chapter
                << " {\n    label=" << quoted("chapter " + std::to_string(chapter))
                << "; style=rounded; color=\"#a0a0a0\";\n";
        for (std::size_t i : nodes) {
            const PictureNode& n = p.nodes[i];
            std::string label = n.label;
            if (n.deadEnd) label += "\n(dead end)";
            out << (framed ? "    n" : "  n") << i << " [label=" << quoted(label) << ", "
                << nodeStyle(n) << "];\n";
        }
        if (framed) out << "  }\n";
    }
    for (const PictureEdge& e : p.edges) {
        // Up to three lines, with a line break only after earlier text. "key q", "flag 1 = 3" and
        // "flag 2 = 1" give "key q", "if flag 1 = 3", "sets flag 2 = 1"; with the flags alone the
        // label is just "sets flag 2 = 1".
        std::string label = e.action;
        if (!e.condition.empty()) label += (label.empty() ? "if " : "\nif ") + e.condition;
        if (!e.flags.empty()) label += (label.empty() ? "sets " : "\nsets ") + e.flags;
        out << "  n" << e.from << " -> n" << e.to;
        if (!label.empty()) out << " [label=" << quoted(label) << "]";
        out << ";\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace check
