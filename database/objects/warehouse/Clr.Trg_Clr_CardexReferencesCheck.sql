-- Every new stock-card row's reference, kind and counterpart are what its document row and the row it
-- refers to give (Clr.Fun_CardexRowReferences), whoever wrote them: one join over the statement's rows, so
-- that a writer may give them in its own insert and the row trigger is spared. The pricing flush gives them
-- from that same function in its insert: its rule 'Clr.CardexReferences', which only the installation
-- role's own functions switch, spares that statement reading them a second time.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CardexReferencesCheck()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_RuleSwitchedOff('Clr.CardexReferences') THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1
                 FROM Clr_New_Cards n
                 LEFT JOIN LATERAL Clr.Fun_CardexRowReferences(n.Company, n.RefDRecNo, n.RefAdvertNo) f ON true
                WHERE (n.ReferenceNo, n.ReferenceKind, n.RNFormal)
                      IS DISTINCT FROM (f.ReferenceNo, f.ReferenceKind, f.RNFormal)) THEN
        RAISE EXCEPTION '%', 'مرجع یا طرف حساب ردیف کاردکس با ردیف سند آن یکی نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CardexReferencesCheck() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_CardexReferencesCheck AFTER INSERT ON Tbl_Clr_CardexObject
    REFERENCING NEW TABLE AS Clr_New_Cards FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_CardexReferencesCheck();

COMMENT ON FUNCTION Clr.Trg_Clr_CardexReferencesCheck IS
    'Refuses new stock-card rows whose reference or counterpart is not their document row''s. Trigger of Tbl_Clr_CardexObject.';
COMMENT ON TRIGGER Trg_Clr_CardexReferencesCheck ON Tbl_Clr_CardexObject IS
    'Refuses a row whose reference or counterpart is not its document row''s.';
