#!/usr/bin/env python3
"""Writes data/Scripts/Engine/Translations/English, the sample game folder's
English language file, in the text parameter format the program writes:
source texts as code page 1251 bytes, pairs sorted by source bytes, CR LF
line ends. Run it after changing the table; commit the file it writes."""

import pathlib

ENGLISH = {
    # Option labels.
    "язык": "Language",
    "гамма": "Gamma",
    "полный экран": "Full screen",
    "отладочное окно": "Debug window",
    "размер экрана": "Screen size",
    "уровень детализации карты": "Map level of detail",
    "тени": "Shadows",
    "использовать мелкодетальную текстуру": "Use fine detail texture",
    "детальность текстур": "Texture detail",
    "качество освещения": "Lighting quality",
    "отражения": "Reflections",
    "Интенсивность частиц": "Particle intensity",
    "включить бамп": "Enable bump mapping",
    "отображать туман войны": "Show fog of war",
    "качество антиалиасинга": "Anti-aliasing quality",
    "анизотропная фильтрация": "Anisotropic filtering",
    "включить силуэты": "Enable silhouettes",
    "сглаживание эффектов": "Effect smoothing",
    "включить эффект свечения": "Enable glow effect",
    "включить траву": "Enable grass",
    "плотность травы": "Grass density",
    "включить ограничение камеры": "Restrict the camera",
    "привязать камеру к юниту при прямом управлении": "Camera follows the unit under direct control",
    "привязанный юнит внизу экрана": "Followed unit at the bottom of the screen",
    "поворачивать камеру за юнитом": "Camera turns with the unit",
    "зум в курсор": "Zoom to cursor",
    "включить звуки": "Enable sounds",
    "громкость звуков": "Sound volume",
    "включить музыку": "Enable music",
    "громкость музыки": "Music volume",
    "включить звуковые сообщения": "Enable voice messages",
    "громкость звуковых сообщений": "Voice message volume",
    "показывать подсказки": "Show hints",
    "показывать сообщения": "Show messages",
    "список пресетов": "Preset list",
    "применить настройки": "Apply settings",
    "отменить изменения": "Cancel changes",
    # Groups of the main dialog's editor.
    "Графические настройки": "Graphics settings",
    "Звуковые настройки": "Sound settings",
    # The option store as a library.
    "Библиотека": "Library",
    "Пресеты": "Presets",
    "Название пресета": "Preset name",
    "значения": "values",
    "&Параметр": "&Parameter",
    "Значение": "Value",
    # Language files in the editor.
    "Кодовая страница": "Code page",
    "Непереведенные": "Untranslated",
    "Словарь": "Dictionary",
    "&Имя": "&Name",
    "&Значение": "&Value",
    # Value types.
    "Минимум": "Minimum",
    "Максимум": "Maximum",
    "Имя файла": "File name",
    "Все файлы||*.*": "All files||*.*",
    # The main dialog: buttons and the editor's column headings.
    "&Сохранить": "&Save",
    "&Закрыть": "&Close",
    "Параметр": "Parameter",
    "Список параметров": "Parameter list",
    "флажок": "flag",
    "выбор": "choice",
    "набор флажков": "set of flags",
    "текст": "text",
    "число": "number",
    "от %1 до %2": "from %1 to %2",
    "изменено": "changed",
    "Настройки игры": "Game settings",
    # The attribute editor's context menu.
    "Создать": "Create",
    "Очистить содержимое\tShift+Del": "Clear contents\tShift+Del",
    "Редактировать\tSpace": "Edit\tSpace",
    "Добавить элемент в конец\tShift+Insert": "Append element\tShift+Insert",
    "Вставить элемент\tInsert": "Insert element\tInsert",
    "Передвинуть выше\tCtrl+Up": "Move up\tCtrl+Up",
    "Передвинуть ниже\tCtrl+Down": "Move down\tCtrl+Down",
    "Копировать\tCtrl+C": "Copy\tCtrl+C",
    "Вставить\tCtrl+V": "Paste\tCtrl+V",
    "Удалить элемент\tDel": "Delete element\tDel",
    "Удалить элементы\tDel": "Delete elements\tDel",
    "Очистить список": "Clear list",
    "Значение по умолчанию": "Reset to default",
    "Отменить\tCtrl+Z": "Undo\tCtrl+Z",
    "Повторить\tCtrl+Y": "Redo\tCtrl+Y",
    # The question before unsaved edits are dropped, and its answers.
    "Сохранить изменения?": "Save changes?",
    "&Не сохранять": "&Don't save",
    "&Отмена": "&Cancel",
    # The library editor's buttons.
    "О&К": "&OK",
    # Choosing the game folder.
    "Выберите папку игры (в ней есть папка Scripts\\Content)":
        "Choose the game folder (the one holding Scripts\\Content)",
    "Не папка игры": "Not a game folder",
    "В папке %1 нет папки Scripts\\Content. Выберите папку, в которой установлена игра.":
        "%1 holds no Scripts\\Content folder. Choose the folder the game is installed in.",
    "Папка игры не запомнена": "Game folder not remembered",
    "Не удалось запомнить папку игры в файле:": "The game folder could not be remembered in the file:",
    "При следующем запуске программа снова спросит папку игры.":
        "The next start will ask for the game folder again.",
    # A damaged option file.
    "Повреждённый файл настроек": "Damaged option file",
    "Файл настроек повреждён:": "The option file is damaged:",
    "строка": "line",
    "Отложить его в сторону и начать с настроек по умолчанию? Он будет переименован в":
        "Keep it aside and start from the default options? It will be renamed to",
    "&Да": "&Yes",
    "&Нет": "&No",
    # The attribute editor's status line.
    "Введено не число: значение не изменено.": "Not a number: the value is unchanged.",
    "Допустимые значения: от %1 до %2.": "Allowed values: %1 to %2.",
    "Допустимые значения: от %1 до %2. Взято ближайшее: %3.": "Allowed values: %1 to %2. The nearest was taken: %3.",
    # Files that could not be read or saved, and the system's reasons.
    "Ошибка открытия файла на чтение:": "The file could not be opened for reading:",
    "Ошибка открытия файла на запись:": "The file could not be opened for writing:",
    "Ошибка записи файла:": "The file could not be written:",
    "Ошибка чтения": "Read error",
    "Ошибка сохранения": "Save error",
    "Повторить попытку?": "Try again?",
    "&Повторить": "&Retry",
    "Системная ошибка": "System error",
    "Нет доступа.": "Permission denied.",
    "Диск доступен только для чтения.": "The disk is read-only.",
    "Диск заполнен.": "The disk is full.",
    "Файл слишком велик.": "The file is too large.",
    "Это папка, а не файл.": "It is a folder, not a file.",
    "Файл или папка не найдены.": "The file or folder was not found.",
    "Слишком длинное имя файла.": "The file name is too long.",
    "Ошибка ввода-вывода на диске.": "Input/output error on the disk.",
    "Файл занят другой программой.": "The file is in use by another program.",
    "Недостаточно памяти.": "Not enough memory.",
    "Файл сейчас сохраняет другая программа.": "Another program is saving the file.",
    "Файл параметров изменён": "Option file changed",
    "Файл параметров изменён другой программой после того, как был открыт.":
        "The option file was changed by another program since it was opened.",
    "Пере&записать": "&Overwrite",
    "Пере&читать": "&Reload",
    "Файл параметров прочитан заново; изменения в этом окне отброшены.":
        "The option file was read again; the changes made in this window were dropped.",
    "У файла есть другие имена (жёсткие ссылки), они сохранили бы старый текст.":
        "The file has other names (hard links) that would keep the old text.",
    # A translation file that cannot be read.
    "Перевод недоступен": "Translation unavailable",
    "Не удалось прочитать файл перевода:": "The translation file could not be read:",
    "Диалог продолжит работу на русском языке.": "The dialog goes on in Russian.",
}


def quoted(text: bytes) -> bytes:
    text = text.strip(b" ")
    for raw, escaped in ((b"\\", b"\\\\"), (b"\n", b"\\n"), (b"\r", b"\\r"), (b"\a", b"\\a"),
                         (b"\t", b"\\t"), (b"\v", b"\\v"), (b'"', b'\\"')):
        text = text.replace(raw, escaped)
    return b'"' + text + b'"'


def pair_list(key: bytes, pairs) -> bytes:
    lines = [b"\t" + key + b" = {", b"\t\t%d;" % len(pairs)]
    blocks = []
    for first, second in pairs:
        blocks.append(b"\r\n".join([
            b"\t\t{",
            b"\t\t\tfirst = " + quoted(first) + b";",
            b"\t\t\tsecond = " + quoted(second) + b";",
            b"\t\t}",
        ]))
    if blocks:
        lines.append(b",\r\n".join(blocks))
    lines.append(b"\t};")
    return b"\r\n".join(lines) + b"\r\n"


def main():
    pairs = sorted((source.encode("cp1251"), english.encode("cp1251")) for source, english in ENGLISH.items())
    text = b"Dictionary = {\r\n\tcodePage = 1251;\r\n"
    text += pair_list(b"untranslated", [])
    text += pair_list(b"translated", pairs)
    text += b"};\r\n"
    path = pathlib.Path(__file__).resolve().parent.parent / "data/Scripts/Engine/Translations/English"
    path.write_bytes(text)


if __name__ == "__main__":
    main()
