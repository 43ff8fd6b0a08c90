-- Goods and customer groups are detail accounts of the ledger (kinds 12 and 13 of dbo.View_Acc_ListFormal),
-- whose keys come from one series so that a key names one detail account. Their groups took keys of
-- their own series, so a group could share its key with a person, a currency or the other tree's group,
-- and the log-in then refuses the company. Such a group takes a new key of the detail accounts' series,
-- and everything of sales that names it follows. A group the ledger's own rows name (voucher lines,
-- detail-account combinations) keeps its key: those rows cannot be told apart any more, so the patch
-- reports it for the administrator rather than guess.
DO $$
DECLARE
    r record;
    col record;
    v_hit boolean;
    v_ledger boolean;
BEGIN
    -- A new database has no groups yet, and its objects come after the patches.
    IF to_regclass('dbo.View_Acc_ListFormal') IS NULL THEN
        RETURN;
    END IF;
    CREATE TEMP TABLE tmp_sal_regroup (Company integer, Kind integer, OldKey integer, NewKey integer)
        ON COMMIT DROP;
    FOR r IN SELECT DISTINCT f.Company FROM dbo.View_Acc_ListFormal f LOOP
        PERFORM dbo.ManageDuplicatePK(r.Company, 'dbo', 'View_Acc_ListFormal');
    END LOOP;
    FOR r IN
        SELECT g.Company, g.Kind, g.RecNo
          FROM (SELECT Company, RecNo, 12 AS Kind FROM Sal.Tbl_GroupObject
                UNION ALL
                SELECT Company, RecNo, 13 FROM Sal.Tbl_GroupCustomer) g
         WHERE EXISTS (SELECT 1 FROM dbo.View_Acc_ListFormal f
                        WHERE f.Company = g.Company AND f.RecNo = g.RecNo AND f.StateFormal <> g.Kind)
         ORDER BY g.Company, g.Kind, g.RecNo
    LOOP
        -- The ledger's columns are named after the group's kind wherever they are; a row naming the key in
        -- one of them keeps the group as it is.
        v_ledger := false;
        FOR col IN SELECT ic.table_schema, ic.table_name, ic.column_name
                   FROM information_schema.columns ic
                   JOIN information_schema.tables it ON it.table_schema = ic.table_schema
                                                    AND it.table_name = ic.table_name
                                                    AND it.table_type = 'BASE TABLE'
                  WHERE lower(ic.column_name) = CASE r.Kind WHEN 12 THEN 'rnsalegroupobject'
                                                            ELSE 'rnsalegroupcustomer' END
        LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE %I = $1)', col.table_schema,
                           col.table_name, col.column_name)
               INTO v_hit USING r.RecNo;
            v_ledger := v_ledger OR v_hit;
        END LOOP;
        IF v_ledger THEN
            RAISE WARNING 'گروه % شرکت % با کلید % در دفاتر به کار رفته است و کلید آن با حساب تفصیلی دیگری یکی است.',
                CASE r.Kind WHEN 12 THEN 'کالای فروش' ELSE 'مشتریان' END, r.Company, r.RecNo;
            CONTINUE;
        END IF;
        INSERT INTO tmp_sal_regroup
        VALUES (r.Company, r.Kind, r.RecNo, Main.Fun_TakeKeys(r.Company, 'dbo', 'View_Acc_ListFormal', 1));
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM tmp_sal_regroup) THEN
        RETURN;
    END IF;

    -- The trees' own rules judge users' edits; a change of keys is none, so they stand aside meanwhile, and
    -- the members' foreign keys are made again once groups and members carry the new keys.
    ALTER TABLE Sal.Tbl_GroupObject DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupCustomer DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupObjectDetail DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupCustomerDetail DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_HeadDocument DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_DetailSalePrice DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_ConditionCommission DISABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupObjectDetail DROP CONSTRAINT FK_Tbl_GroupObjectDetail_Tbl_GroupObject;
    ALTER TABLE Sal.Tbl_GroupCustomerDetail DROP CONSTRAINT FK_Tbl_GroupCustomerDetail_Tbl_GroupCustomer;

    UPDATE Sal.Tbl_GroupObject g SET RecNo = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 12 AND m.Company = g.Company AND m.OldKey = g.RecNo;
    UPDATE Sal.Tbl_GroupObject g SET RNChild = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 12 AND m.Company = g.Company AND m.OldKey = g.RNChild;
    UPDATE Sal.Tbl_GroupObjectDetail d SET RefGroup = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 12 AND m.Company = d.Company AND m.OldKey = d.RefGroup;
    UPDATE Sal.Tbl_ConditionCommission d SET RefGroupObject = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 12 AND m.Company = d.Company AND m.OldKey = d.RefGroupObject;

    UPDATE Sal.Tbl_GroupCustomer g SET RecNo = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = g.Company AND m.OldKey = g.RecNo;
    UPDATE Sal.Tbl_GroupCustomer g SET RNChild = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = g.Company AND m.OldKey = g.RNChild;
    UPDATE Sal.Tbl_GroupCustomerDetail d SET RefGroup = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = d.Company AND m.OldKey = d.RefGroup;
    UPDATE Sal.Tbl_HeadDocument d SET RefGroupCustomer = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = d.Company AND m.OldKey = d.RefGroupCustomer;
    UPDATE Sal.Tbl_DetailSalePrice d SET RefGroup = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = d.Company AND m.OldKey = d.RefGroup;
    UPDATE Sal.Tbl_ConditionCommission d SET RefGroupCustomer = m.NewKey
      FROM tmp_sal_regroup m WHERE m.Kind = 13 AND m.Company = d.Company AND m.OldKey = d.RefGroupCustomer;

    -- A group's path of keys, from its tree's root down.
    WITH RECURSIVE path AS (
        SELECT g.Company, g.RecNo, ('{' || g.RecNo || '}')::varchar(4000) AS Router
          FROM Sal.Tbl_GroupObject g
         WHERE g.RNChild = 0 AND g.Company IN (SELECT m.Company FROM tmp_sal_regroup m WHERE m.Kind = 12)
        UNION ALL
        SELECT k.Company, k.RecNo, (p.Router || '{' || k.RecNo || '}')::varchar(4000)
          FROM Sal.Tbl_GroupObject k JOIN path p ON p.Company = k.Company AND p.RecNo = k.RNChild)
    UPDATE Sal.Tbl_GroupObject g SET Router = p.Router
      FROM path p WHERE p.Company = g.Company AND p.RecNo = g.RecNo AND g.Router IS DISTINCT FROM p.Router;
    WITH RECURSIVE path AS (
        SELECT g.Company, g.RecNo, ('{' || g.RecNo || '}')::varchar(4000) AS Router
          FROM Sal.Tbl_GroupCustomer g
         WHERE g.RNChild = 0 AND g.Company IN (SELECT m.Company FROM tmp_sal_regroup m WHERE m.Kind = 13)
        UNION ALL
        SELECT k.Company, k.RecNo, (p.Router || '{' || k.RecNo || '}')::varchar(4000)
          FROM Sal.Tbl_GroupCustomer k JOIN path p ON p.Company = k.Company AND p.RecNo = k.RNChild)
    UPDATE Sal.Tbl_GroupCustomer g SET Router = p.Router
      FROM path p WHERE p.Company = g.Company AND p.RecNo = g.RecNo AND g.Router IS DISTINCT FROM p.Router;

    ALTER TABLE Sal.Tbl_GroupObjectDetail ADD CONSTRAINT FK_Tbl_GroupObjectDetail_Tbl_GroupObject
        FOREIGN KEY (Company, RefGroup) REFERENCES Sal.Tbl_GroupObject (Company, RecNo);
    ALTER TABLE Sal.Tbl_GroupCustomerDetail ADD CONSTRAINT FK_Tbl_GroupCustomerDetail_Tbl_GroupCustomer
        FOREIGN KEY (Company, RefGroup) REFERENCES Sal.Tbl_GroupCustomer (Company, RecNo) ON DELETE CASCADE;
    ALTER TABLE Sal.Tbl_GroupObject ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupCustomer ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupObjectDetail ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_GroupCustomerDetail ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_HeadDocument ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_DetailSalePrice ENABLE TRIGGER USER;
    ALTER TABLE Sal.Tbl_ConditionCommission ENABLE TRIGGER USER;
END $$;
