-- Deletes a weighing ticket in states 1 to 3 (right 1333), rows (with their special values) first: not one an automatic document was
-- issued on, nor one whose rows a warehouse document took. Its carriage row stays.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteWeight(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_reason text;
BEGIN
    PERFORM Clr.SP_RequireRight(1333);
    PERFORM 1 FROM Clr.Tbl_HeadWeight w WHERE w.Company = v_actor.Company AND w.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_reason := Clr.Fun_WeightLocked(v_actor.Company, p_recno);
    IF v_reason IS NOT NULL THEN
        RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d
                 JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RefWeight = d.DRecNo
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'سند توزین انتخابی در انبار استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = v_actor.Company AND s.TagSystem = 3
       AND s.RefDRecNoSale IN (SELECT d.DRecNo FROM Clr.Tbl_DetailWeight d
                                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno);
    DELETE FROM Clr.Tbl_DetailWeight d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
    DELETE FROM Clr.Tbl_HeadWeight w WHERE w.Company = v_actor.Company AND w.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteWeight(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteWeight(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeleteWeight IS
    'Deletes a weighing ticket with its rows under right 1333 and the ticket''s locks. Called by the ticket window (WeightData::fDelete).';
