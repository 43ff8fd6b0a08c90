-- Deletes an opening received cheque (Exr.SP_SaveOpeningCheque) in the caller's transaction: its opening
-- hand-over first, then its receipt. Needs right 212; refused while another session edits the receipt, and
-- for a cheque a later step took (under the cheque's lock).
DROP FUNCTION IF EXISTS Exr.SP_DeleteOpeningCheque(integer, integer);
CREATE FUNCTION Exr.SP_DeleteOpeningCheque(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_handovers integer[];
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 212);
    PERFORM 1 FROM Tbl_Exr_HeadDocument d
     WHERE d.Company = p_company AND d.RecNo = p_recno AND d.IndexDocument = 207 AND d.Established = 1 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), p_recno) THEN
        RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM Exr.Fun_RelatedDocuments(p_company, p_recno);
    v_handovers := ARRAY(SELECT DISTINCT t.RefRecNo
                           FROM Tbl_Exr_DetailDocument d
                           JOIN Tbl_Exr_DetailDocument t ON t.Company = d.Company AND t.AdvertRecNo = d.DRecNo
                           JOIN Tbl_Exr_HeadDocument k ON k.Company = t.Company AND k.RecNo = t.RefRecNo
                          WHERE d.Company = p_company AND d.RefRecNo = p_recno AND k.IndexDocument = 208
                            AND k.Established = 1);
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument o
                 JOIN Tbl_Exr_DetailDocument d ON d.Company = o.Company AND d.Series = o.Series AND d.Serial = o.Serial
                 JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
                WHERE o.Company = p_company AND o.RefRecNo = p_recno AND d.RefRecNo <> p_recno
                  AND NOT d.RefRecNo = ANY (v_handovers)
                  AND k.IndexDocument IN (208, 209, 210, 211, 212, 213, 214, 215, 218, 219)) THEN
        RAISE EXCEPTION 'چک در عملیات بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = ANY (v_handovers);
    DELETE FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteOpeningCheque(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteOpeningCheque(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteOpeningCheque IS
    'Deletes an opening received cheque with its opening hand-over, in the caller''s transaction. Called by the opening cheques window.';
