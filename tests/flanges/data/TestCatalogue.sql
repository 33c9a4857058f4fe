-- Test rows: duplicates, empty columns, a quote in a type name, sizes that
-- sort differently as text and as numbers.
INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, ThicknessRF,
  ThicknessWN, ThicknessTH, ThicknessLAP, NoBolt, DiaBolt, PCD,
  ScriptWNAs, ScriptTH_SO_Sas, ScriptLAPas, ScriptBLDas, PipeDia) VALUES
('A', '150', 10, 'RF', 400, 300, 30, 2, 100, 40, 45, 12, 22, 350, 'AWN10', 'ATH10', 'ALAP10', 'ABL10', NULL),
('A', '150', 2, 'RF', 150, 90, 20, 2, 60, 25, 30, 4, NULL, 120, 'AWN2', 'ATH2', 'ALAP2', 'ABL2', NULL),
('A', '150', 2, 'RTJ', 150, 100, 25, 6, NULL, 35, 38, 4, 16, 120, '', 'ATH2R', 'ALAP2R', 'ABL2R', NULL),
('A', '150', 4, 'RF', 230, 157, 24, 2, NULL, NULL, NULL, 8, 16, 190, '', '', '', 'ABL4', NULL),
('A', '300', 2, 'RF', 165, 92, 22, 2, 66, 33, 33, 8, 16, 127, 'A3WN2', '', '', 'A3BL2', NULL),
('B''Q', '150', 3, 'RF', 190, 127, 24, 2, 70, NULL, NULL, 4, 16, 152, 'BWN3', '', '', 'BBL3', NULL),
('B''Q', '150', 3, 'RF', 191, 128, 25, 2, 71, NULL, NULL, 4, 16, 153, 'BWN3b', '', '', 'BBL3b', NULL),
('B''Q', '150', 2, 'RF', 150, 90, 20, 2, 60, NULL, NULL, 4, 16, 120, 'BWN2', '', '', 'BBL2', NULL),
('HUB', '', 2, '', 133, NULL, 25, NULL, 76, NULL, NULL, 4, NULL, NULL, 'HUB-2', '', '', '', 60),
('HUB', '', 3, '', 171, NULL, 28, NULL, 88, NULL, NULL, 4, NULL, NULL, 'HUB-3', '', '', '', 88),
('HUB', '', 3, '', 172, NULL, 29, NULL, 89, NULL, NULL, 4, NULL, NULL, 'HUB-3b', '', '', '', 89);
