#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace VorrelEngine {

// Depth first over the trees below `roots`, without recursion, so a hierarchy's depth is bounded
// by memory and not by the stack. Each node is entered in pre-order; `enter(node)` returns
// whether to go below it, and only then are `children(node)` taken (a list made at that moment,
// as a nested call would take it) and `leave(node)` called once they are all done. Both may
// change the node they are handed: the frame keeps it for `leave`.
template <typename Node, typename Children, typename Enter, typename Leave>
void WalkDepthFirst(std::vector<Node> roots, Children children, Enter enter, Leave leave) {
  struct Frame {
    Node node;
    std::vector<Node> next;
    std::size_t at;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{Node{}, std::move(roots), 0});
  while (!stack.empty()) {
    if (stack.back().at < stack.back().next.size()) {
      Frame& top = stack.back();
      Node node = top.next[top.at++];
      if (!enter(node)) continue;
      std::vector<Node> below = children(node);
      stack.push_back(Frame{std::move(node), std::move(below), 0});
      continue;
    }
    if (stack.size() > 1) leave(stack.back().node);
    stack.pop_back();
  }
}

}  // namespace VorrelEngine
