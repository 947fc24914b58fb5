"""A large conversion lets other threads run."""

import threading
import time

import porope
from cases import encoded


def ticks_during(call):
    """How often a second thread ran while call was under way in a first."""
    ticks = []
    window = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(time.perf_counter())

    def work():
        window.append(time.perf_counter())
        call()
        window.append(time.perf_counter())

    ticker = threading.Thread(target=tick)
    worker = threading.Thread(target=work)
    ticker.start()
    worker.start()
    worker.join()
    stop.set()
    ticker.join()
    start, end = window
    return sum(start < t < end for t in ticks)


def large(prose, utf8):
    data = encoded(prose, utf8)
    return data * (32 * 1024 * 1024 // len(data))


def test_convert_bytes_releases_the_gil(prose):
    data = large(prose, False)
    assert ticks_during(lambda: porope.convert_bytes(data, encoding="shift_jis")) > 100


def test_convert_releases_the_gil(prose):
    text = prose * (8 * 1024 * 1024 // len(prose))
    assert ticks_during(lambda: porope.convert(text)) > 100


def test_converter_releases_the_gil(prose):
    data = large(prose, True)
    converter = porope.Converter()
    assert ticks_during(lambda: converter.feed(data)) > 100


def test_a_converter_in_use_refuses_a_second_thread(prose):
    data = large(prose, True)
    converter = porope.Converter()
    results = []
    worker = threading.Thread(target=lambda: results.append(converter.feed(data)))
    refused = 0
    worker.start()
    while worker.is_alive():
        try:
            converter.feed(b"")
        except RuntimeError:
            refused += 1
    worker.join()
    assert refused > 0
    assert results[0] + converter.finish() == porope.convert_bytes(data)
