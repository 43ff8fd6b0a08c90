-- The steps of a declaration of the session's company, under the rights of the sale declarations beside it:
-- p_action 'confirm' (1 to 2), 'reconfirm' (2 to 1), 'void' (1 or 2 to 3), 'resume' (3 to 1), each right 3117,
-- 'delete' (a temporary one, with its rows, right 3181) and 'copy' (a new temporary declaration dated p_start
-- with the description and rows of this one, rights 3117 and 3116; its key is returned). The confirmer is the user
-- who confirmed or voided, and none once back at 1.
CREATE OR REPLACE FUNCTION Clr.SP_SetBuyDeclarationStatus(p_recno integer, p_action text, p_start text DEFAULT NULL,
                                                          p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_head record;
    v_to smallint;
    v_rows jsonb;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE p_action WHEN 'delete' THEN 3181
                                              WHEN 'confirm' THEN 3117 WHEN 'reconfirm' THEN 3117
                                              WHEN 'void' THEN 3117 WHEN 'resume' THEN 3117
                                              WHEN 'copy' THEN 3117 END);
    SELECT h.*, y.StartFiscalYear INTO v_head FROM Tbl_Clr_HeadObjectBuyDeclaration h
      JOIN Tbl_Main_DefineFiscalYear y ON y.Company = h.Company AND y.RecNo = h.RNFiscalYear
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_action = 'copy' THEN
        SELECT coalesce(jsonb_agg(jsonb_build_object('KindOfService', r.KindOfService, 'RefObject', r.RefObject,
                   'RefScruple', r.RefScruple, 'RefBarCode', r.RefBarCode, 'RefGroup', r.RefGroup,
                   'RefPersona', r.RefPersona, 'RefCompany', r.RefCompany, 'LowQty', r.LowQty::text,
                   'HighQty', r.HighQty::text, 'Rate', r.Rate::text, 'IndexTypePrice', r.IndexTypePrice)
                   ORDER BY r.Row), '[]') INTO v_rows
          FROM Tbl_Clr_DetailObjectBuyDeclaration r WHERE r.Company = v_actor.Company AND r.RefRecNo = p_recno;
        RETURN Clr.SP_SaveBuyDeclaration(0, v_head.StartFiscalYear, NULL, p_start, v_head.FullDes, v_rows,
                                         v_actor.Company);
    END IF;
    IF p_action = 'delete' THEN
        IF v_head.IndexStatus <> 1 THEN
            RAISE EXCEPTION 'فقط سند موقت قابل حذف است.' USING ERRCODE = 'check_violation';
        END IF;
        DELETE FROM Tbl_Clr_HeadObjectBuyDeclaration h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
        RETURN p_recno;
    END IF;
    v_to := CASE
        WHEN p_action = 'confirm' AND v_head.IndexStatus = 1 THEN 2
        WHEN p_action = 'reconfirm' AND v_head.IndexStatus = 2 THEN 1
        WHEN p_action = 'void' AND v_head.IndexStatus IN (1, 2) THEN 3
        WHEN p_action = 'resume' AND v_head.IndexStatus = 3 THEN 1
    END;
    IF v_to IS NULL THEN
        RAISE EXCEPTION 'وضعیت سند اجازه این عمل را نمی دهد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Back to temporary is this function's own step, with its right asked above.
    PERFORM Main.SP_SwitchRule('Clr.BuyDeclarationBack', v_to = 1);
    UPDATE Tbl_Clr_HeadObjectBuyDeclaration h
       SET IndexStatus = v_to, SeconderId = CASE WHEN v_to = 1 THEN NULL ELSE v_actor.UserID END
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.BuyDeclarationBack', false);
    RETURN p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetBuyDeclarationStatus(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetBuyDeclarationStatus(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetBuyDeclarationStatus IS
    'Confirms, returns, voids, resumes, deletes or copies a declaration of adjusted purchase prices.';
