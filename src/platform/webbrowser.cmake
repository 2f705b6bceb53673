# The browser pane over Qt WebEngine and the customiser of its menus and keys.
target_sources(wendora_platform PRIVATE
    WebBrowser.cpp WebBrowser.h
    PageBoxLimit.cpp PageBoxLimit.h
    BrowserCustomizer.cpp BrowserCustomizer.h)
