#pragma once

#include <QLabel>
#include <QWidget>

// Mouse buttons as the handlers number them: left 1, right 2, middle 4.
int vbButton(Qt::MouseButton button);

// A picture that takes the size of the picture it shows and reports mouse
// presses and releases, with x and y in twips from its top-left corner.
class ImageControl : public QLabel
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

Q_SIGNALS:
    void MouseDown(int button, double x, double y);
    void MouseUp(int button, double x, double y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};

// A plain coloured box reporting presses, moves and releases (x in twips).
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setBackColor(const QColor &color);

Q_SIGNALS:
    void MouseDown(int button, double x);
    void MouseMove(double x);
    void MouseUp(int button, double x);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
