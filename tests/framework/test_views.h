/*
 * Provides a view for tests that logs each notification before handing it on to CView, so a test
 * can compare which views were told and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/view.h"
#include "tests/support/bare_document.h"

// A view that writes its initial updates and updates into a shared log.
class LoggingView : public CView {
public:
    LoggingView(std::string name, std::vector<std::string>& log, QWidget* parent = nullptr)
        : CView(parent), m_name(std::move(name)), m_log(log) {}

    void OnInitialUpdate() override {
        m_log.push_back("init " + m_name);
        CView::OnInitialUpdate();
    }
    void OnUpdate(CDocView* sender, const CDocHint& hint) override {
        m_log.push_back("update " + m_name + " " + std::to_string(hint.code));
        CView::OnUpdate(sender, hint);
    }

private:
    std::string m_name;
    // Held by reference: the log must outlive the view.
    std::vector<std::string>& m_log;
};
