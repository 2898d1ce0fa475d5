/*
 * Test behaviour that turns lifecycle calls into lines of text, so a test can compare the order of
 * calls, even across several behaviours that share one journal.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// Writes every hook it receives into a shared journal as "<label>.<hook>".
class Recorder : public engine::Behaviour {
public:
    AERODASH_COMPONENT_BASE(Recorder, engine::Behaviour);
    Recorder(engine::Object& o, std::vector<std::string>& journal, std::string label, int order = 0)
        : Behaviour(o), m_journal(journal), m_label(std::move(label)), m_order(order) {}

    std::string_view ClassName() const override { return "Recorder"; }
    // Taken from the constructor, so a test can give two recorders different places in the order.
    int ExecutionOrder() const override { return m_order; }
    void Created() override { Note("created"); }
    void Started() override { Note("started"); }
    void PhysicsTick() override { Note("physics"); }
    void FrameTick() override { Note("frame"); }
    void Destroyed() override { Note("destroyed"); }

    void Note(const std::string& what) { m_journal.push_back(m_label + "." + what); }

private:
    // Held by reference, so the vector must outlive the behaviour, its Destroyed call included.
    std::vector<std::string>& m_journal;
    std::string m_label;
    int m_order;
};
