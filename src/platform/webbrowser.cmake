# The browser pane over Qt WebEngine and the customiser of its menus and keys.
target_sources(wendora_platform PRIVATE
    WebBrowser.cpp WebBrowser.h
    BrowserCustomizer.cpp BrowserCustomizer.h)
