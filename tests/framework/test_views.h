#pragma once

#include <string>
#include <vector>

#include "framework/view.h"

// A document that only keeps its views.
class FakeDoc : public CDocumentBase {
public:
    bool OnOpenDocument(const std::string&) override { return false; }
    bool OnSaveDocument(const std::string&) override { return false; }
};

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
    std::vector<std::string>& m_log;
};
