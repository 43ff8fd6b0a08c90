-- The note leaves a note issue dated p_date may take: of a book received on or before the date, not voided,
-- and issued by no document but p_recno (the one being edited, 0 for a new one); Num and Rial give the
-- book's face limit. Needs the note issue's new or edit right. The save holds the same rule again under each
-- note's lock.
CREATE OR REPLACE FUNCTION Exr.Fun_FreeDraftLeaves(p_company integer, p_date varchar, p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user AND a.StateIndex IN (355, 356)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT l.DRecNo, b.Series, l.Serial, 0, b.DateCash, b.DateCash, NULL::varchar, b.Amount, 1::numeric,
           b.Amount, dbo.Fun_Acc_BaseValuta(p_company), NULL::integer, NULL::integer, NULL::varchar,
           NULL::varchar, NULL::varchar, NULL::integer, NULL::integer, NULL::varchar, NULL::varchar,
           NULL::smallint, NULL::integer, NULL::varchar, NULL::varchar, NULL::integer, NULL::varchar, 0::smallint
      FROM Tbl_Exr_DefineDraft b
      JOIN Tbl_Exr_DetailDraft l ON l.Company = b.Company AND l.RefRecNo = b.RecNo
     WHERE b.Company = p_company AND l.Invalidate = 0
       AND (p_date IS NULL OR b.DateCash COLLATE "C" <= p_date COLLATE "C")
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                         JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE d.Company = b.Company AND d.Series = b.Series AND d.Serial = l.Serial
                          AND h.IndexDocument = 233 AND h.RecNo <> coalesce(p_recno, 0))
     ORDER BY b.Series, l.Serial;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_FreeDraftLeaves(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_FreeDraftLeaves(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_FreeDraftLeaves IS
    'The note leaves an issue may take. Called by the note issue window and Exr.SP_HoldPaidCheques.';
