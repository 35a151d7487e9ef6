#pragma once

namespace engine {
class Node;
}

// The game's side of the platform bridge: the platform switches the game's sound on and off with
// the messages "openMusic" and "closeMusic" of the group "JniCall". They change and save the two
// flags only; what plays now goes on, and the next thing to play reads them.
class JniCall {
public:
    static constexpr const char* kGroup = "JniCall";

    // Created at launch, so the messages have a handler from the first frame.
    static JniCall* sharedJniCall();

    void openMusic(engine::Node* sender, void* data);
    void closeMusic(engine::Node* sender, void* data);

    JniCall(const JniCall&) = delete;
    JniCall& operator=(const JniCall&) = delete;

private:
    JniCall();
};

// What the platform side calls to close the app: the sound is shut down and the frame loop ends.
// Nothing is saved here; whoever closes sends the app to the background first, which saves.
extern "C" void Java_com_utils_classes_Utils_nativeCloseApp();
