(DESIGNSIZE R 10.0)
(COMMENT No FONTDIMEN: x-height and slant 0, as TeX takes them.)
(CHARACTER O 23 (CHARWD R 0.4) (CHARHT R 0.6))
