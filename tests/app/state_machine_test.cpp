// The state switch at the end of a frame, state lookup, and the frame pacing arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/main_loop.h"
#include "app/state.h"

namespace {
// A state that records the calls it receives.
class RecordingState : public State {
public:
    // The journal is borrowed from the test and must outlive the state, which appends to it on
    // Start and End.
    RecordingState(int stateId, std::string* journal) : State(stateId), log(journal) {}
    void Start() override { *log += "S" + std::to_string(GetId()); }
    void HandleInput() override {}
    void Update(float) override {}
    void Draw() override {}
    void DrawOverlay() override {}
    void End() override { *log += "E" + std::to_string(GetId()); }

private:
    std::string* log;
};

class StateMachine : public ::testing::Test {
protected:
    // Points the global app at this test's own record and fills it with three states whose id
    // equals their index.
    void SetUp() override {
        saved = app;
        app = &record;
        for (int id = 0; id < 3; id++) record.states.Push(new RecordingState(id, &journal));
    }
    void TearDown() override {
        // The array holds void pointers, so each is cast back to State before the delete. Whatever
        // is still in the array is deleted, so it must be a heap object by then.
        for (int i = 0; i < record.states.count; i++) delete static_cast<State*>(record.states.Get(i));
        record.states.Release();
        app = saved;
    }
    Application record;
    Application* saved = nullptr;
    std::string journal;
};
}  // namespace

TEST_F(StateMachine, FirstFrameStartsTheRequestedStateWithoutEnd) {
    record.nextState = 0;
    SwitchStep();
    EXPECT_EQ(journal, "S0");
    EXPECT_EQ(record.currentState, 0);
    // A finished switch puts nextState back to -1, the value that means no request.
    EXPECT_EQ(record.nextState, -1);
}

TEST_F(StateMachine, SwitchEndsTheOldThenStartsTheNew) {
    record.nextState = 0;
    SwitchStep();
    record.nextState = 2;
    SwitchStep();
    EXPECT_EQ(journal, "S0E0S2");
    EXPECT_EQ(record.currentState, 2);
}

TEST_F(StateMachine, NoRequestChangesNothing) {
    record.nextState = 1;
    SwitchStep();
    SwitchStep();
    EXPECT_EQ(journal, "S1");
    EXPECT_EQ(record.currentState, 1);
}

// A request for the current id is not skipped as a no-op: the state gets End and then Start again.
TEST_F(StateMachine, RequestForTheRunningStateRestartsIt) {
    record.nextState = 1;
    SwitchStep();
    record.nextState = 1;
    SwitchStep();
    EXPECT_EQ(journal, "S1E1S1");
}

TEST_F(StateMachine, UnknownIdIsRetriedUntilReplaced) {
    record.nextState = 0;
    SwitchStep();
    record.nextState = 7;
    SwitchStep();
    SwitchStep();
    EXPECT_EQ(record.currentState, 0);
    EXPECT_EQ(record.nextState, 7);  // still pending
    record.nextState = 2;
    SwitchStep();
    // No E0 appears before the switch to 2, so the running state was left alone while 7 was
    // pending.
    EXPECT_EQ(journal, "S0E0S2");
}

TEST_F(StateMachine, FindStateTakesTheFirstMatch) {
    std::string other;
    RecordingState duplicate(1, &other);
    record.states.Push(&duplicate);
    EXPECT_NE(FindState(1), &duplicate);
    EXPECT_EQ(FindState(1)->GetId(), 1);
    EXPECT_EQ(FindState(-1), nullptr);
    // The duplicate lives on the stack, so it must leave the array (index 3, after ids 0 to 2)
    // before TearDown deletes the rest.
    record.states.RemoveAt(3);
}

TEST(FramePacing, SleepsForTheRestOf16Milliseconds) {
    // The sleep is 16 minus the busy time, held at 0: 5 gives 11, and 20 gives 0 rather than -4.
    struct {
        int busy, sleep;
    } cases[] = {{0, 16}, {5, 11}, {15, 1}, {16, 0}, {20, 0}};
    for (auto c : cases) EXPECT_EQ(PacingSleep(c.busy), c.sleep) << "busy " << c.busy;
}
