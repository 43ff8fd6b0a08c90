-- A document row whose base or counterpart changes, or a header whose counterpart does, passes the change to
-- its stock-card rows, whoever changes it (the card is written only by installation-owned code, hence the
-- definer).
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CardexReferencesFollow()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        UPDATE Tbl_Clr_CardexObject c SET RNFormal = NEW.RNFormal
         WHERE c.Company = NEW.Company
           AND c.RefDRecNo IN (SELECT d.DRecNo FROM Tbl_Clr_DetailDocument d
                                WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo AND d.RNDFormal IS NULL);
    ELSE
        UPDATE Tbl_Clr_CardexObject c
           SET (ReferenceNo, ReferenceKind, RNFormal) =
               (SELECT f.ReferenceNo, f.ReferenceKind, f.RNFormal
                  FROM Clr.Fun_CardexRowReferences(c.Company, c.RefDRecNo, c.RefAdvertNo) f)
         WHERE c.Company = NEW.Company AND c.RefDRecNo = NEW.DRecNo;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CardexReferencesFollow() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_CardexReferencesFollow ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_CardexReferencesFollow AFTER UPDATE OF RNDFormal, AdvertNo, IndexAdvert
    ON Tbl_Clr_DetailDocument FOR EACH ROW
    WHEN (OLD.RNDFormal IS DISTINCT FROM NEW.RNDFormal OR OLD.AdvertNo IS DISTINCT FROM NEW.AdvertNo
          OR OLD.IndexAdvert IS DISTINCT FROM NEW.IndexAdvert)
    EXECUTE FUNCTION Clr.Trg_Clr_CardexReferencesFollow();
DROP TRIGGER IF EXISTS Trg_Clr_CardexReferencesFollow ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_CardexReferencesFollow AFTER UPDATE OF RNFormal ON Tbl_Clr_HeadDocument FOR EACH ROW
    WHEN (OLD.RNFormal IS DISTINCT FROM NEW.RNFormal)
    EXECUTE FUNCTION Clr.Trg_Clr_CardexReferencesFollow();

COMMENT ON FUNCTION Clr.Trg_Clr_CardexReferencesFollow IS
    'Passes a document row''s changed base or counterpart to its stock-card rows. Trigger of Tbl_Clr_DetailDocument and Tbl_Clr_HeadDocument.';
COMMENT ON TRIGGER Trg_Clr_CardexReferencesFollow ON Tbl_Clr_DetailDocument IS
    'Passes the row''s changed base or counterpart to its stock-card rows.';
COMMENT ON TRIGGER Trg_Clr_CardexReferencesFollow ON Tbl_Clr_HeadDocument IS
    'Passes the header''s changed counterpart to its rows'' stock-card rows.';
