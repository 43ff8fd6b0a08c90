-- The special values a stored warehouse row has, as the session user's scratch set attached to the staging
-- row that shows it (p_autonumber): the row's stored set, or, for a row stored without one, the values its
-- attribute text stands for. The user's earlier sets of that staging row are replaced. Runs with the
-- caller's rights: it reads only stored rows the user may read.
DROP FUNCTION IF EXISTS Clr.SP_FetchSpecial(integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_FetchSpecial(p_autonumber integer, p_drecno integer, p_rnobject integer, p_rncellar integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
    v_group integer;
    v_set integer;
    v_stored integer;
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = p_autonumber;
    IF coalesce(p_drecno, 0) <= 0 THEN
        RETURN;
    END IF;
    SELECT g.RNGroup INTO v_group FROM Tbl_Clr_GroupObject g WHERE g.Company = v_company AND g.RNObject = p_rnobject
     LIMIT 1;
    SELECT s.RecNo INTO v_stored FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RefDRecNo = p_drecno AND s.RNObject = p_rnobject;
    IF v_stored IS NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                         WHERE d.Company = v_company AND d.DRecNo = p_drecno
                                           AND d.RNObject = p_rnobject AND btrim(d.SerialObject) <> '') THEN
        RETURN;
    END IF;
    INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, RNCellar, RefDRecNo,
                                           SourceDRecNo, Selected)
    VALUES (v_company, v_user, 1, 1, v_group, p_rnobject, coalesce(p_rncellar, 0), p_autonumber, p_drecno, 1)
    RETURNING AutoNumber INTO v_set;
    IF v_stored IS NOT NULL THEN
        INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT ON (v.SpecialID) v_company, v_user, v_set, v.SpecialID, v.SpecialValue
          FROM Clr.Tbl_DetailDocumentSpecialAndValue v
         WHERE v.Company = v_company AND v.refRecNo = v_stored
         ORDER BY v.SpecialID, v.SpecialValue;
    ELSE
        INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
        SELECT v_company, v_user, v_set, k.SpecialID, k.SpecialValue
          FROM Tbl_Clr_DetailDocument d, Clr.Fun_SpecialKeyValues(v_company, v_group, d.SerialObject) k
         WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_FetchSpecial(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_FetchSpecial IS
    'Loads a stored row''s special values into the user''s scratch set of its staging row. Called by TForm_Clr_DetailDocumentSpecial.';
