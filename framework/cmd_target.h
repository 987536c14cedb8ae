#pragma once

#include <functional>
#include <vector>

#include <QString>

class QAction;
class QMenu;

// The state that update handlers decide for one command: enabled and checked. It stands
// for a menu item, a popup entry, a toolbar button, or an accelerator about to fire.
class CCmdUI {
public:
    explicit CCmdUI(int id, QAction* action = nullptr, QMenu* menu = nullptr, QMenu* subMenu = nullptr);

    int GetId() const { return m_id; }
    void Enable(bool on = true);
    void SetCheck(bool on = true);
    // The item's text ("\t" and its shortcut included in a menu), or what a status bar
    // pane shows.
    void SetText(const QString& text);
    bool IsEnabled() const { return m_enabled; }
    const QString& GetText() const { return m_text; }

    // The item's action, the menu that holds it and, for a popup entry, the popup itself;
    // null where there is none. A handler may rebuild the popup. The update handler of a
    // popup's first item runs for the popup entry and for that item alike.
    QAction* GetAction() const { return m_action; }
    QMenu* GetMenu() const { return m_menu; }
    QMenu* GetSubMenu() const { return m_subMenu; }

private:
    friend class CCmdTarget;

    int m_id;
    QAction* m_action;
    QMenu* m_menu;
    QMenu* m_subMenu;
    bool m_enabled = false;
    bool m_enableChanged = false;
    QString m_text;
};

// A receiver of commands by numeric identifier: one handler per command (or range of
// commands) and at most one update handler per command, like a message map. A command
// visits the targets of GetCommandRoute in order and runs the first handler found.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    void AddCommand(int id, std::function<void()> handler);
    void AddCommandRange(int first, int last, std::function<void(int id)> handler);
    void AddUpdate(int id, std::function<void(CCmdUI&)> handler);

    // Runs the first handler along the route; false when there is none.
    bool ExecuteCommand(int id);
    // The first update handler along the route runs. Unless it called Enable, a command
    // that some target of the route handles is enabled and any other is disabled; popup
    // entries are only ever enabled or disabled by their update handler.
    void UpdateCommand(CCmdUI& ui);
    bool IsCommandEnabled(int id);

    // Appends the targets a command visits, in order. The default is this target alone;
    // frames put the active view and child frame first.
    virtual void GetCommandRoute(std::vector<CCmdTarget*>& route);

private:
    struct Handler {
        int first;
        int last;
        std::function<void(int)> run;
    };
    struct UpdateHandler {
        int id;
        std::function<void(CCmdUI&)> run;
    };

    const Handler* FindHandler(int id) const;
    const UpdateHandler* FindUpdate(int id) const;
    std::vector<CCmdTarget*> Route();

    std::vector<Handler> m_handlers;
    std::vector<UpdateHandler> m_updates;
};
