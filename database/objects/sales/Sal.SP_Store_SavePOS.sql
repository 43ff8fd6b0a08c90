-- Saves a card-reader terminal of the session's company under right 3188: p_id 0 makes a new one. The
-- checks are the window's, in its order, with its messages; a bank account the user may not see is not
-- taken. p_version: the version of the terminal ('sal.shoppos') its window read; a stored terminal changed
-- since is refused (SQLSTATE TV001). Returns the terminal's key.
DROP FUNCTION IF EXISTS Sal.SP_Store_SavePOS(integer, integer, integer, text, text, text, text, text);
CREATE OR REPLACE FUNCTION Sal.SP_Store_SavePOS(p_company integer, p_id integer, p_account integer, p_card text,
                                                p_serial text, p_terminal text, p_port text, p_ip text,
                                                p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_id integer := coalesce(p_id, 0);
    v_serial text := btrim(coalesce(p_serial, ''));
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3188);
    IF p_account IS NULL OR p_account = 0 THEN
        RAISE EXCEPTION 'لطفا نام حساب بانکی را وارد کنيد.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT dbo.Fun_Acc_AccountBankReadable(v_company, p_account) THEN
        RAISE EXCEPTION 'حساب بانکی انتخابی معتبر نیست.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_id <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_POS p WHERE p.Company = v_company AND p.Id = v_id) THEN
        RAISE EXCEPTION 'دستگاه کارت خوان انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    ELSIF v_id <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('sal.shoppos', v_company, ARRAY[v_id::text], p_version);
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_POS p
                WHERE p.Company = v_company AND p.Id <> v_id AND p.POS_Serial = v_serial) THEN
        RAISE EXCEPTION 'شماره سریال تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    BEGIN
        IF v_id = 0 THEN
            INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, BankCardNumber, POS_Serial, POS_Terminal, POS_Port,
                                           POS_IP)
            VALUES (v_company, p_account, nullif(btrim(p_card), ''), v_serial, nullif(btrim(p_terminal), ''),
                    nullif(btrim(p_port), ''), nullif(btrim(p_ip), ''))
            RETURNING Id INTO v_id;
        ELSE
            UPDATE Sal.Tbl_Store_POS
               SET RNAccountBank = p_account, BankCardNumber = nullif(btrim(p_card), ''), POS_Serial = v_serial,
                   POS_Terminal = nullif(btrim(p_terminal), ''), POS_Port = nullif(btrim(p_port), ''),
                   POS_IP = nullif(btrim(p_ip), '')
             WHERE Company = v_company AND Id = v_id;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        -- Two saves of one serial at once: the second meets the index.
        RAISE EXCEPTION 'شماره سریال تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SavePOS(integer, integer, integer, text, text, text, text, text, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SavePOS(integer, integer, integer, text, text, text, text, text, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SavePOS IS
    'Makes or rewrites a card-reader terminal of the session''s company (right 3188); returns its key. Called by the terminals window (TForm_Store_POS).';
