-- The flange catalogue: one row per flange of one type, class, face and pipe
-- size, or per hub (Type 'HUB') of one pipe size. Lengths in millimetres.
-- Every thickness includes the raised-face height. Empty end thicknesses mean
-- the flange has no such end.
CREATE TABLE Flanges (
  ID              INTEGER PRIMARY KEY,
  Type            TEXT NOT NULL,
  Class           TEXT NOT NULL DEFAULT '',
  PipeSize        REAL,
  GasketType      TEXT NOT NULL DEFAULT '',
  Dia             REAL,
  DiaRF           REAL,
  Thickness       REAL,
  ThicknessRF     REAL,
  ThicknessWN     REAL,
  ThicknessTH     REAL,
  ThicknessLAP    REAL,
  NoBolt          INTEGER,
  DiaBolt         REAL,
  PCD             REAL,
  ScriptWNAs      TEXT NOT NULL DEFAULT '',
  ScriptTH_SO_Sas TEXT NOT NULL DEFAULT '',
  ScriptLAPas     TEXT NOT NULL DEFAULT '',
  ScriptBLDas     TEXT NOT NULL DEFAULT '',
  PipeDia         REAL
) STRICT;

CREATE INDEX FlangesChoice ON Flanges (Type, Class, GasketType, PipeSize);
