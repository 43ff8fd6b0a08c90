-- Sets or clears the no-action mark of a received cheque on its latest line (p_advertrecno, as the list gave
-- it), under right 256 and the cheque's lock: refused when another step has moved the cheque on since, or when
-- the line is not one that may carry the mark (Exr.Fun_NoActionCheques). Writes no document and no article.
CREATE OR REPLACE FUNCTION Exr.SP_SetChequeNoAction(p_company integer, p_advertrecno integer, p_stagnant boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line Tbl_Exr_DetailDocument%ROWTYPE;
    v_cheque record;
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 256);
    SELECT * INTO v_line FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company AND d.DRecNo = p_advertrecno;
    IF NOT FOUND OR v_line.Serial IS NULL THEN
        RAISE EXCEPTION 'چک مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Exr.Fun_RelatedDocuments(p_company, v_line.RefRecNo);
    SELECT * INTO v_cheque FROM Exr.Fun_ReceivedCheques(p_company, 0, v_line.Serial) c WHERE c.Series = v_line.Series;
    IF v_cheque.AdvertRecNo IS DISTINCT FROM p_advertrecno THEN
        RAISE EXCEPTION '%', 'چک با شماره سریال " ' || v_line.Serial || ' " در عملیات بعدی استفاده شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_cheque.Pos NOT IN (207, 214) OR btrim(v_cheque.DueDate, ' /') = '' THEN
        RAISE EXCEPTION '%', 'چک با شماره سریال " ' || v_line.Serial || ' " در وضعیتی نیست که این عملیات را بپذیرد.'
            USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Exr_DetailDocument d SET Stagnant = CASE WHEN p_stagnant THEN 1 ELSE 0 END
     WHERE d.Company = p_company AND d.DRecNo = p_advertrecno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SetChequeNoAction(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SetChequeNoAction(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SetChequeNoAction IS
    'Sets or clears the no-action mark of a received cheque on its latest line. Called by the no-action window.';
