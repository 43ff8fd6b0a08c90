-- The item specials report: replaces the session user's rows of Clr.Tbl_TempObjectSpecials with the
-- company's items (of one inventory kind and one item group when those are above 0), each with its values
-- of every special the listed items have a value of: the current scheme's fixed specials first (by their
-- first place in a group), then the older scheme's. Returns those columns' titles in order; row i of the
-- scratch table holds the item's values in Vals in the same order ('' where it has none). Right 1384; the
-- company and user are the session's. Every read is kept to the session's company.
DROP FUNCTION IF EXISTS Clr.SP_GetObjectSpecials(integer, integer);
CREATE FUNCTION Clr.SP_GetObjectSpecials(p_kind integer, p_group integer)
RETURNS TABLE (ColumnNo integer, Title text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := coalesce(Main.Fun_SessionUserID(Main.Fun_SessionCompany()), 0);
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'permission denied: no session company' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Clr.SP_RequireRight(1384);
    DELETE FROM Clr.Tbl_TempObjectSpecials t WHERE t.Company = v_company AND t.UserID = v_user;

    CREATE TEMP TABLE Tmp_Clr_ReportItems ON COMMIT DROP AS
    SELECT o.RecNo, o.CodeObject, o.NameObject, k.RecNo AS RNKind, k.NameKind, m.RNGroup,
           dbo.Fun_Clr_Router(o.Company, g.Router, 'Group') AS NameGroup
      FROM Tbl_Clr_DefineObject o
      LEFT JOIN LATERAL (SELECT c.RecNo, c.NameKind FROM Tbl_Clr_DefineCellarKind c
                          WHERE c.Company = o.Company AND left(o.CodeObject, length(c.CodeKind)) = c.CodeKind
                          ORDER BY length(c.CodeKind) DESC LIMIT 1) k ON true
      LEFT JOIN LATERAL (SELECT x.RNGroup FROM Tbl_Clr_GroupObject x
                          WHERE x.Company = o.Company AND x.RNObject = o.RecNo ORDER BY x.RNGroup LIMIT 1) m ON true
      LEFT JOIN Tbl_Clr_DefineGroupObject g ON g.Company = o.Company AND g.RecNo = m.RNGroup
     WHERE o.Company = v_company
       AND (coalesce(p_kind, 0) <= 0 OR k.RecNo = p_kind)
       AND (coalesce(p_group, 0) <= 0 OR m.RNGroup = p_group);

    -- Scheme 1 the current values (of the item's present group first), 2 the older ones.
    CREATE TEMP TABLE Tmp_Clr_ReportValues ON COMMIT DROP AS
    SELECT DISTINCT ON (v.RNObject, v.RNSpecial) 1 AS Scheme, v.RNObject, v.RNSpecial,
           CASE WHEN s.IndexKind = 5 THEN CASE WHEN v.Value IN ('', '0') THEN 'ندارد' ELSE 'دارد' END
                ELSE v.Value END AS Value
      FROM Clr.Tbl_NewObjectSpecial v
      JOIN Tmp_Clr_ReportItems i ON i.RecNo = v.RNObject
      JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = v.Company AND s.RecNo = v.RNSpecial
     WHERE v.Company = v_company AND v.Value <> ''
     ORDER BY v.RNObject, v.RNSpecial, v.RNGroup IS NOT DISTINCT FROM i.RNGroup DESC, v.RNGroup;
    INSERT INTO Tmp_Clr_ReportValues
    SELECT DISTINCT ON (v.RNObject, v.RNSpecial) 2, v.RNObject, v.RNSpecial, v.ComponentValue
      FROM Clr.View_ObjectSpecialOld v
      JOIN Tmp_Clr_ReportItems i ON i.RecNo = v.RNObject
     WHERE v.Company = v_company AND v.RNSpecial IS NOT NULL AND coalesce(v.ComponentValue, '') <> ''
     ORDER BY v.RNObject, v.RNSpecial, v.RecNo DESC;
    CREATE INDEX ON Tmp_Clr_ReportValues (RNObject);

    CREATE TEMP TABLE Tmp_Clr_ReportColumns ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY c.Scheme, c.Rank, c.RNSpecial))::integer AS ColumnNo, c.*
      FROM (SELECT DISTINCT 1 AS Scheme, s.RecNo AS RNSpecial, s.SpecialName::text AS Title,
                   coalesce((SELECT min(a.Priority) FROM Clr.Tbl_DefineGroupObjectSpec a
                              WHERE a.Company = s.Company AND a.RNSpecial = s.RecNo AND a.SpecType = 1), 0) AS Rank
              FROM Clr.Tbl_NewDefineSpecial s
             WHERE s.Company = v_company
               AND EXISTS (SELECT 1 FROM Tmp_Clr_ReportValues x WHERE x.Scheme = 1 AND x.RNSpecial = s.RecNo)
            UNION ALL
            SELECT 2, d.RecNo, d.SpecialName::text, coalesce(d.Priority, 0)
              FROM Clr.Tbl_DefineSpecial d
             WHERE d.Company = v_company
               AND EXISTS (SELECT 1 FROM Tmp_Clr_ReportValues x WHERE x.Scheme = 2 AND x.RNSpecial = d.RecNo)) c;

    INSERT INTO Clr.Tbl_TempObjectSpecials (Company, UserID, Seq, RecNo, CodeObject, NameObject, NameKind,
                                            NameGroup, Vals, Search)
    SELECT v_company, v_user, row_number() OVER (ORDER BY r.CodeObject, r.RecNo), r.RecNo, r.CodeObject,
           r.NameObject, r.NameKind, r.NameGroup, r.Vals,
           translate(lower(concat_ws(' ', r.CodeObject, r.NameObject, r.NameKind, r.NameGroup,
                                     array_to_string(r.Vals, ' '))), 'یک', 'يك')
      FROM (SELECT i.*, ARRAY(SELECT coalesce(x.Value, '') FROM Tmp_Clr_ReportColumns c
                               LEFT JOIN Tmp_Clr_ReportValues x
                                      ON x.RNObject = i.RecNo AND x.Scheme = c.Scheme AND x.RNSpecial = c.RNSpecial
                              ORDER BY c.ColumnNo) AS Vals
              FROM Tmp_Clr_ReportItems i) r;

    RETURN QUERY SELECT c.ColumnNo, c.Title FROM Tmp_Clr_ReportColumns c ORDER BY c.ColumnNo;
    DROP TABLE Tmp_Clr_ReportItems, Tmp_Clr_ReportValues, Tmp_Clr_ReportColumns;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_GetObjectSpecials(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_GetObjectSpecials(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_GetObjectSpecials IS
    'Fills the session user''s rows of the item specials report and returns its special columns. Called by TForm_Clr_ReportInformationObject.';
