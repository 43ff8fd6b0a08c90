-- The status of a sale document that holds its rows and factor rows, null while they are free: confirmed
-- or beyond (IndexStatus 2 confirmed, 3 void, 4 closed). The header is share-locked, as
-- Sal.Fun_DocumentPosted locks it, so a step in flight waits for the row writers and they for it. Only the
-- code that owns a move lets a writer through, by switching its rule off (Main.SP_SwitchRule): the status
-- steps' returns ('Sal.CancelConfirm', 'Sal.ResumeVoid', 'Sal.ReturnClose'), the step that clears confirmed
-- documents ('Sal.DeleteConfirmed'), the save writing a new document born confirmed ('Sal.SaveConfirmed'),
-- and for a posted one the posting's take-back ('Sal.TakeBackPosting'), as for its header.
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentHeld(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_status integer;
    v_advert integer;
BEGIN
    SELECT h.IndexStatus, h.AdvertNo INTO v_status, v_advert FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR SHARE;
    IF coalesce(v_status, 0) < 2 OR Main.Fun_RuleSwitchedOff('Sal.CancelConfirm')
       OR Main.Fun_RuleSwitchedOff('Sal.ResumeVoid') OR Main.Fun_RuleSwitchedOff('Sal.ReturnClose')
       OR Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') OR Main.Fun_RuleSwitchedOff('Sal.SaveConfirmed')
       OR (coalesce(v_advert, 0) <> 0 AND Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting')) THEN
        RETURN NULL;
    END IF;
    RETURN v_status;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentHeld(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DocumentHeld IS
    'The status of a confirmed, void or closed sale document whose rows and factors no writer may change, null when they are free; share-locks the header. Called by the sale row and factor state triggers.';
