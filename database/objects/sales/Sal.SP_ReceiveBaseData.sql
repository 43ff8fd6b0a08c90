-- Takes the rows of a transfer file of sales base data into the session's company, under the receiving
-- right (3372). The file must come from the head office that the company's transfer settings name (its
-- database and its company there); a branch without such settings takes nothing. A received row is kept
-- under a key of this server's counter with the head office's key in RefMaster: a row received before takes
-- the head office's values in place, keeping its key, so what names it here still does; nothing is ever
-- deleted. The columns come from a fixed list per kind and the values only through jsonb_populate_record,
-- never as SQL text. A key a row names is the local row received from that head-office key (a detail
-- account also under the same key, as the chart's exchange keeps it; a unit also the default unit of that
-- key); a row naming one the branch lacks is refused. Each row stands or falls on its own, under the
-- tables' own rules (their rights, and the addresses' right, which the receiving right stands for, pass for
-- the function's own writes only); the result has one line per row: its head-office key, 1 added, 2 updated or 0
-- refused, and the reason of a refusal.
-- p_rows: a JSON array of objects, the file's field names (any case) and values, RecNo the head office's key.
CREATE OR REPLACE FUNCTION Sal.SP_ReceiveBaseData(p_kind text, p_sender_database text, p_sender_company integer,
                                                  p_rows jsonb)
RETURNS TABLE (SenderKey integer, Outcome integer, Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_table text;
    v_columns text[];
    v_refs jsonb := '{}'; -- column -> what it names
    v_list text;
    v_element jsonb;
    v_row jsonb;
    v_key integer;
    v_local integer;
    v_ref text;
    v_value integer;
    v_found integer;
    v_switch text; -- a rule of the table's own that the receiving right stands for
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(v_company, 3372);
    IF NOT EXISTS (SELECT 1 FROM Clr.Tbl_TransferData t WHERE t.Company = v_company AND t.IsMaster = 0
                                                          AND coalesce(t.DataBaseName, '') <> '') THEN
        RAISE EXCEPTION 'سرور اصلی این شرکت در تنظیمات انتقال اطلاعات تعریف نشده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Clr.Tbl_TransferData t
                    WHERE t.Company = v_company AND t.IsMaster = 0 AND t.RefCompany = p_sender_company
                      AND lower(t.DataBaseName) = lower(p_sender_database)) THEN
        RAISE EXCEPTION 'فایل از سرور اصلی این شرکت نیست.' USING ERRCODE = 'check_violation';
    END IF;

    CASE p_kind
    WHEN 'DefineSaleCenter' THEN
        v_table := 'tbl_definesalecenter';
        v_columns := ARRAY['salecentercode', 'refformal', 'servercodeowner', 'isactive'];
        v_refs := '{"refformal": "formal"}';
    WHEN 'InfoCustomer' THEN
        -- The customers' addresses and contact rows; the place lists they name are the branch's own.
        v_table := 'tbl_infocustomer';
        v_columns := ARRAY['refcustomer', 'mailbox', 'postalcode', 'email', 'code', 'tel', 'fax', 'mobile',
                           'address', 'original', 'transport', 'branchcode', 'branchname', 'tableau'];
        v_refs := '{"refcustomer": "customer"}';
        v_switch := 'Sal.InfoCustomerCopy';
    WHEN 'DefineDeliverySite' THEN
        v_table := 'tbl_definedeliverysite';
        v_columns := ARRAY['sitecode', 'sitename', 'sitenameen', 'isactive'];
    WHEN 'DefineSaleMethod' THEN
        v_table := 'tbl_definesalemethod';
        v_columns := ARRAY['methodcode', 'methodname', 'methodnameen', 'isactive'];
    WHEN 'DefineSeller' THEN
        v_table := 'tbl_defineseller';
        v_columns := ARRAY['sellercode', 'rnpersona', 'rncompany', 'nationalcode', 'economiccode', 'locknational',
                           'lockeconomic', 'indexkind', 'isactive'];
        v_refs := '{"rnpersona": "formal", "rncompany": "formal"}';
    WHEN 'DefineCustomer' THEN
        v_table := 'tbl_definecustomer';
        v_columns := ARRAY['customercode', 'refformal', 'nationalcode', 'economiccode', 'locknational',
                           'lockeconomic', 'datesaynideid', 'indexcredit', 'indexkind', 'indexclass', 'indexstate',
                           'indexowner', 'isactive'];
        v_refs := '{"refformal": "formal"}';
    WHEN 'DefineGroupService' THEN
        -- The path comes from the tree; the head office's root is the branch's own root.
        v_table := 'tbl_groupservice';
        v_columns := ARRAY['rnchild', 'groupcode', 'groupname', 'groupnameen', 'kindservice'];
        v_refs := '{"rnchild": "groupservice"}';
    WHEN 'GroupServiceDetail' THEN
        v_table := 'tbl_groupservicedetail';
        v_columns := ARRAY['refservice', 'refgroup'];
        v_refs := '{"refservice": "service", "refgroup": "groupservice"}';
    WHEN 'DefineService' THEN
        v_table := 'tbl_defineservice';
        v_columns := ARRAY['servicecode', 'servicename', 'servicenameen', 'kindservice', 'rnscruple', 'active'];
        v_refs := '{"rnscruple": "unit"}';
    WHEN 'DefineGroupBelong' THEN
        v_table := 'tbl_definegroupbelong';
        v_columns := ARRAY['groupcode', 'groupname', 'groupnameen', 'indexoperationtype', 'indexeffecttype',
                           'indexdistrictsale'];
    WHEN 'DefineBelong' THEN
        -- The factor's accounts are the branch's own to set.
        v_table := 'tbl_definebelong';
        v_columns := ARRAY['refgroup', 'belongcode', 'belongname', 'belongnameen', 'calordering', 'printordering',
                           'indexformal', 'indexbelongtype', 'indexcaltype', 'indexdocumentuse', 'indexcost',
                           'indexamounttype', 'indexrelation', 'indexvalue', 'indexspecial',
                           'accountingeffectindex', 'isactive', 'accountingshow', 'saleshow', 'factor',
                           'separateprintcolumn'];
        v_refs := '{"refgroup": "groupbelong"}';
    ELSE
        RAISE EXCEPTION 'نوع اطلاعات انتقالی معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
    SELECT string_agg(format('%I', c), ', ') INTO v_list FROM unnest(v_columns) AS c;
    -- The branch's counter of the table, made as the key repair makes it when the company has none yet (the
    -- repair itself asks the user's right to read the table, which receiving does not need).
    INSERT INTO Main.Tbl_GeneratePK (Company, SchemaName, TableName, MaxPK)
    SELECT k.company, 'sal', v_table, Main.Fun_MaxPK(k.company, 'sal', v_table, coalesce(r.low, 0), coalesce(r.high, 0))
      FROM (SELECT Main.Fun_KeyCounterCompany(v_company, 'sal', v_table) AS company) k
      CROSS JOIN Main.Fun_ServerKeyRange(v_company, 'sal') r
    ON CONFLICT (Company, SchemaName, TableName) DO NOTHING;

    IF jsonb_typeof(p_rows) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'ساختار فایل انتقال معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Each head-office row once: a list that names one twice is not the head office's.
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) AS e
                GROUP BY (SELECT v.value FROM jsonb_each(e) AS v WHERE lower(v.key) = 'recno')
               HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'کلید تکراری در فایل انتقال.' USING ERRCODE = 'invalid_parameter_value';
    END IF;

    -- The receiving right stands for the table's own rights of insert and update, for these writes alone.
    PERFORM Main.SP_SwitchRule('TableRights.sal.' || v_table, true);
    IF v_switch IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule(v_switch, true);
    END IF;
    FOR v_element IN SELECT e FROM jsonb_array_elements(p_rows) AS e LOOP
        IF jsonb_typeof(v_element) IS DISTINCT FROM 'object' THEN
            RAISE EXCEPTION 'ساختار فایل انتقال معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        SELECT coalesce(jsonb_object_agg(lower(v.key), v.value), '{}') INTO v_row FROM jsonb_each(v_element) AS v;
        SenderKey := NULL;
        Reason := NULL;
        BEGIN
            v_key := (v_row ->> 'recno')::integer;
            SenderKey := v_key;
            IF v_key IS NULL OR v_key <= 0 THEN
                RAISE EXCEPTION 'کلید سطر معتبر نیست.' USING ERRCODE = 'check_violation';
            END IF;
            FOR v_ref IN SELECT jsonb_object_keys(v_refs) LOOP
                v_value := nullif((v_row ->> v_ref)::integer, 0);
                v_found := NULL;
                IF v_value IS NOT NULL THEN
                    IF v_refs ->> v_ref = 'formal' THEN
                        SELECT p.RecNo INTO v_found FROM dbo.Tbl_Acc_DefinePersona p
                         WHERE p.Company = v_company AND p.RefMaster = v_value LIMIT 1;
                        IF v_found IS NULL THEN
                            SELECT l.RecNo INTO v_found FROM dbo.View_Acc_ListFormal l
                             WHERE l.Company = v_company AND l.RecNo = v_value LIMIT 1;
                        END IF;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'حساب تفصیلی % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    ELSIF v_refs ->> v_ref = 'unit' THEN
                        SELECT s.RecNo INTO v_found FROM dbo.Tbl_Clr_DefineScruple s
                         WHERE s.Company = v_company
                           AND (s.RefMaster = v_value
                                OR (s.RefMaster IS NULL AND s.RecNo = v_value AND s.RecNo BETWEEN 99 AND 123))
                         ORDER BY s.RefMaster NULLS LAST LIMIT 1;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'واحد سنجش % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    ELSIF v_refs ->> v_ref = 'customer' THEN
                        SELECT g.RecNo INTO v_found FROM Sal.Tbl_DefineCustomer g
                         WHERE g.Company = v_company AND g.RefMaster = v_value;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'مشتری % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    ELSIF v_refs ->> v_ref = 'service' THEN
                        SELECT g.RecNo INTO v_found FROM Sal.Tbl_DefineService g
                         WHERE g.Company = v_company AND g.RefMaster = v_value;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'خدمت % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    ELSIF v_refs ->> v_ref = 'groupservice' THEN
                        SELECT g.RecNo INTO v_found FROM Sal.Tbl_GroupService g
                         WHERE g.Company = v_company AND g.RefMaster = v_value;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'گروه خدمات % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    ELSE
                        SELECT g.RecNo INTO v_found FROM Sal.Tbl_DefineGroupBelong g
                         WHERE g.Company = v_company AND g.RefMaster = v_value;
                        IF v_found IS NULL THEN
                            RAISE EXCEPTION 'گروه عامل % در این سرور دریافت نشده است.', v_value
                                USING ERRCODE = 'foreign_key_violation';
                        END IF;
                    END IF;
                    v_row := jsonb_set(v_row, ARRAY[v_ref], to_jsonb(v_found));
                ELSIF v_row ? v_ref AND jsonb_typeof(v_row -> v_ref) <> 'null' THEN
                    -- 0 names no row, as a root's parent.
                    v_row := jsonb_set(v_row, ARRAY[v_ref], to_jsonb(0));
                END IF;
            END LOOP;
            EXECUTE format('SELECT RecNo FROM Sal.%I WHERE Company = $1 AND RefMaster = $2 FOR UPDATE', v_table)
               INTO v_local USING v_company, v_key;
            IF v_local IS NULL AND v_table = 'tbl_groupservice' AND (v_row ->> 'rnchild')::integer = 0 THEN
                -- The head office's root lands on the branch's root, which keeps what it holds.
                UPDATE Sal.Tbl_GroupService g SET RefMaster = v_key
                 WHERE g.Company = v_company AND g.RNChild = 0 AND g.RefMaster IS NULL
                RETURNING g.RecNo INTO v_local;
                IF v_local IS NOT NULL THEN
                    Outcome := 2;
                    RETURN NEXT;
                    CONTINUE;
                END IF;
            END IF;
            IF v_local IS NULL THEN
                v_local := Main.Fun_TakeKeys(v_company, 'Sal', v_table, 1);
                EXECUTE format('INSERT INTO Sal.%1$I (RecNo, Company, RefMaster, %2$s)'
                               ' SELECT $1, $2, $3, %2$s FROM jsonb_populate_record(NULL::Sal.%1$I, $4)',
                               v_table, v_list)
                  USING v_local, v_company, v_key, v_row;
                Outcome := 1;
            ELSE
                EXECUTE format('UPDATE Sal.%1$I t SET (%2$s) = (SELECT %2$s FROM jsonb_populate_record(NULL::Sal.%1$I, $3))'
                               ' WHERE t.Company = $1 AND t.RecNo = $2',
                               v_table, v_list)
                  USING v_company, v_local, v_row;
                Outcome := 2;
            END IF;
        EXCEPTION WHEN OTHERS THEN
            Outcome := 0;
            Reason := SQLERRM;
        END;
        RETURN NEXT;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.sal.' || v_table, false);
    IF v_switch IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule(v_switch, false);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReceiveBaseData(text, text, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ReceiveBaseData(text, text, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ReceiveBaseData IS
    'Takes a transfer file''s rows of sales base data from the company''s head office, under right 3372: added under this server''s keys with the head office''s in RefMaster, or updated in place when received before; never deleted. Called by sales/master/Unit_Sal_BaseDataExchange.';
