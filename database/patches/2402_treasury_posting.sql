-- The treasury posts its documents' vouchers under code 111 with the mark 1, by the batch issue's right to
-- create a voucher; its own functions check the take-back right as well.
SELECT Acc.SP_DefinePostingModule(111, 1, 'خزانه داری', 323, 322, 'ايجاد');
