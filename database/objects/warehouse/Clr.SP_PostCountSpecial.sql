-- Stores the special values of one row of a count sheet (stock-taking, TagSystem 4): the session user's
-- ticked scratch sets of the row's item are attached to the tag row (p_drecno), the row's stored set is
-- replaced by one carrying their distinct values (none when no set is left), the row takes their stock key
-- as its attribute text, and the scratch sets go. Held as the count's own save: right 1293, a tag not yet
-- settled and count p_count open for entry. Returns the attribute text.
DROP FUNCTION IF EXISTS Clr.SP_PostCountSpecial(integer, integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_PostCountSpecial(p_header integer, p_count integer, p_drecno integer, p_rnobject integer,
                                        p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_key text;
    v_set integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.Fun_LockedTag(v_company, p_header);
    PERFORM Clr.SP_CheckCountEditable(v_company, p_header, p_count);
    PERFORM 1 FROM Tbl_Clr_DetailSupplyTag d
      WHERE d.Company = v_company AND d.RefRecNo = p_header AND d.DRecNo = p_drecno AND d.RNObject = p_rnobject
        FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف شمارش در لیست این شمارش نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4 AND t.RNObject = p_rnobject
       AND t.RefDRecNoTag IN (0, p_drecno) AND t.Selected <> 1;
    UPDATE Clr.Tbl_DetailTempSpecial t SET RefDRecNoTag = p_drecno
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4 AND t.RNObject = p_rnobject
       AND t.RefDRecNoTag = 0;
    v_key := coalesce((SELECT dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)
                         FROM Clr.Tbl_DetailTempSpecial t
                        WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4
                          AND t.RefDRecNoTag = p_drecno
                        ORDER BY t.Row, t.AutoNumber LIMIT 1), '');
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = v_company AND s.TagSystem = 4 AND s.RefDRecNoTag = p_drecno;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4 AND t.RefDRecNoTag = p_drecno) THEN
        v_set := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_DetailDocumentSpecial', 1);
        INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoTag, RNGroup, UserID, RNObject)
        VALUES (v_set, v_company, 4, p_drecno,
                (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g WHERE g.Company = v_company AND g.RNObject = p_rnobject
                  LIMIT 1), nullif(v_user, 0), p_rnobject);
        INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT v_company, v_set, v.SpecialID, coalesce(v.SpecialValue, '')
          FROM Clr.Tbl_DetailTempSpecial t
          JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber
         WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4 AND t.RefDRecNoTag = p_drecno;
    END IF;
    UPDATE Tbl_Clr_DetailSupplyTag d SET SerialObject = nullif(v_key, '')
     WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 4 AND t.RefDRecNoTag = p_drecno;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PostCountSpecial(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_PostCountSpecial(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PostCountSpecial IS
    'Stores the special values of a count sheet row and gives the row their attribute text. Called by TForm_Clr_DetailDocumentSpecial for TForm_Clr_CountObject.';
