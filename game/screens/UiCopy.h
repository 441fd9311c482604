#pragma once
// A copy of a plain interface node (rectangle, image, text, opacity group and children), for
// lists that grow from a hidden first item: tip messages and flying coins. Other components are
// not copied.
namespace fx {
class Node;
}

fx::Node* CopyUiNode(const fx::Node* source, fx::Node* parent);
