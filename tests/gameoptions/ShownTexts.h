#pragma once
// The Russian texts the program shows that no object of the game options
// layer hands over by serializing itself: the main dialog's buttons and column
// headings, the attribute editor's context menu, the file selector, the
// choice of the game folder and the library editor's buttons. The layers that show them translate exactly
// these texts.

#include "Platform/System/CodePage1251.h"

namespace testing_support {

inline const char* const otherShownTexts[] = {
    // Main dialog.
    "&Сохранить"_cp1251,
    "&Закрыть"_cp1251,
    "Параметр"_cp1251,
    "Значение"_cp1251,
    // What a screen reader hears of the main dialog's tree and its rows.
    "Список параметров"_cp1251,
    "Настройки игры"_cp1251,
    "флажок"_cp1251,
    "выбор"_cp1251,
    "набор флажков"_cp1251,
    "текст"_cp1251,
    "число"_cp1251,
    "от %1 до %2"_cp1251,
    "изменено"_cp1251,
    // Attribute editor's context menu.
    "Создать"_cp1251,
    "Очистить содержимое\tShift+Del"_cp1251,
    "Редактировать\tSpace"_cp1251,
    "Добавить элемент в конец\tShift+Insert"_cp1251,
    "Вставить элемент\tInsert"_cp1251,
    "Передвинуть выше\tCtrl+Up"_cp1251,
    "Передвинуть ниже\tCtrl+Down"_cp1251,
    "Копировать\tCtrl+C"_cp1251,
    "Вставить\tCtrl+V"_cp1251,
    "Удалить элемент\tDel"_cp1251,
    "Удалить элементы\tDel"_cp1251,
    "Очистить список"_cp1251,
    // Attribute editor's history and defaults.
    "Отменить\tCtrl+Z"_cp1251,
    "Повторить\tCtrl+Y"_cp1251,
    "Значение по умолчанию"_cp1251,
    // Attribute editor's status line.
    "Введено не число: значение не изменено."_cp1251,
    "Допустимые значения: от %1 до %2."_cp1251,
    "Допустимые значения: от %1 до %2. Взято ближайшее: %3."_cp1251,
    // File selector.
    "Имя файла"_cp1251,
    "Все файлы||*.*"_cp1251,
    // Choice of the game folder.
    "Выберите папку игры (в ней есть папка Scripts\\Content)"_cp1251,
    "Не папка игры"_cp1251,
    "В папке %1 нет папки Scripts\\Content. Выберите папку, в которой установлена игра."_cp1251,
    "Папка игры не запомнена"_cp1251,
    "Не удалось запомнить папку игры в файле:"_cp1251,
    "При следующем запуске программа снова спросит папку игры."_cp1251,
    // The question before unsaved edits are dropped, and the damaged option file's.
    "Сохранить изменения?"_cp1251,
    "&Не сохранять"_cp1251,
    "&Отмена"_cp1251,
    "Повреждённый файл настроек"_cp1251,
    "Файл настроек повреждён:"_cp1251,
    "строка"_cp1251,
    "Отложить его в сторону и начать с настроек по умолчанию? Он будет переименован в"_cp1251,
    "&Да"_cp1251,
    "&Нет"_cp1251,
    // The library editor's buttons (its Cancel is the question's).
    "О&К"_cp1251,
};

}  // namespace testing_support
