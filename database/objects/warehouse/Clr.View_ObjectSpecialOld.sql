-- The item values of the older specials scheme, each with its special: the special of a value row is the
-- number after the last "P" of its ComponentName (letter case ignored), within the row's company. A row
-- whose name ends in no such number, or names no special, has no title; rows of items never saved (-2)
-- are left out. Read with the caller's rights, so each company sees its own.
DROP VIEW IF EXISTS Clr.View_ObjectSpecialOld;
CREATE VIEW Clr.View_ObjectSpecialOld WITH (security_invoker = true) AS
SELECT v.Company, v.RecNo, v.RNGroup, v.RNObject, d.RecNo AS RNSpecial, d.SpecialName, d.Priority,
       v.ComponentValue
  FROM Clr.Tbl_ObjectSpecial v
  LEFT JOIN Clr.Tbl_DefineSpecial d
         ON d.Company = v.Company
        AND d.RecNo = (regexp_match(v.ComponentName, '[Pp]([0-9]{1,9})$'))[1]::integer
 WHERE v.RNObject IS DISTINCT FROM -2;
GRANT SELECT ON Clr.View_ObjectSpecialOld TO tarvanel_user;

COMMENT ON VIEW Clr.View_ObjectSpecialOld IS
    'Item values of the older specials scheme with their specials'' titles. Read by Clr.SP_GetObjectSpecials.';
