/*
 * Turns Qt mouse events on two widgets into signals that carry numbered buttons and coordinates in
 * twips.
 */
#include "browser/ImageControl.h"

#include "core/Twips.h"

#include <QMouseEvent>

// Any other button, such as back or forward, gives 0.
int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

ImageControl::ImageControl(QWidget *parent) : QLabel(parent) {}

// A copy is kept for picture(); a null pixmap clears the label but leaves its size as it was.
void ImageControl::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    setPixmap(picture);
    if (!picture.isNull())
        resize(picture.size());
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    // The position is relative to the widget and is rounded to whole pixels before conversion.
    Q_EMIT MouseDown(vbButton(event->button()), pixelsToTwips(qRound(event->position().x())),
                     pixelsToTwips(qRound(event->position().y())));
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT MouseUp(vbButton(event->button()), pixelsToTwips(qRound(event->position().x())),
                   pixelsToTwips(qRound(event->position().y())));
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Without auto-fill the palette's Window colour would not be painted behind the box.
    setAutoFillBackground(true);
    setBackColor(Qt::white);
}

void PictureBox::setBackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(vbButton(event->button()), pixelsToTwips(qRound(event->position().x())));
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    // Unless mouse tracking is turned on, Qt sends moves only while a button is held.
    Q_EMIT MouseMove(pixelsToTwips(qRound(event->position().x())));
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT MouseUp(vbButton(event->button()), pixelsToTwips(qRound(event->position().x())));
}
